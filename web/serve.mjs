// A small static server for trying the site: node web/serve.mjs SITE_FOLDER [PORT]
// Listens on 127.0.0.1 only, sends the right types (WebAssembly streams only as
// application/wasm) and compresses text and data the way a web host would.
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.ttf': 'font/ttf',
  '.json': 'application/json',
};

/// Serves `root` on 127.0.0.1:`port` (0: any free port). Resolves to { server, port, stats },
/// where stats.bytes counts the bytes sent (compressed) and stats.requests the requests.
/// Files are compressed before the server listens, as a web host keeps them compressed.
export async function startServer(root, port = 0) {
  root = resolve(root);
  const compressed = new Map(); // path -> { mtime, body }
  const stats = { bytes: 0, requests: 0 };

  async function handle(req, res) {
    stats.requests++;
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = normalize(join(root, rel));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
    } catch {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    if (!info.isFile()) {
      res.writeHead(404).end();
      return;
    }
    const type = types[extname(file)] || 'application/octet-stream';
    const headers = { 'content-type': type, 'cache-control': 'no-cache' };
    let body = await readFile(file);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && type !== 'image/png') {
      const hit = compressed.get(file);
      if (hit && hit.mtime === info.mtimeMs) body = hit.body;
      else {
        body = gzipSync(body, { level: 6 });
        compressed.set(file, { mtime: info.mtimeMs, body });
      }
      headers['content-encoding'] = 'gzip';
    }
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else {
      stats.bytes += body.length;
      res.end(body);
    }
  }

  async function precompress(dir) {
    for (const entry of await readdir(dir, { withFileTypes: true })) {
      const file = join(dir, entry.name);
      if (entry.isDirectory()) await precompress(file);
      else if (entry.isFile() && types[extname(file)] !== 'image/png') {
        const info = await stat(file);
        compressed.set(file, { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 6 }) });
      }
    }
  }
  await precompress(root);

  const server = createServer((req, res) =>
    handle(req, res).catch((e) => {
      res.writeHead(500).end(String(e));
    })
  );
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, port: server.address().port, stats }));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const root = process.argv[2] || 'build-web/site';
  const { port } = await startServer(root, Number(process.argv[3] || 8080));
  console.log(`serving ${resolve(root)} on http://127.0.0.1:${port}/ (Ctrl+C stops)`);
}
