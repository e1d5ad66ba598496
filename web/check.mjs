// The browser check: plays the web build in headless Chromium the way a child on a tablet
// would, by touch, and fails on anything a player would notice.
//
//   node web/check.mjs [--site build-web/site] [--out DIR] [--var NAME=VALUE] [SCRIPT.play ...]
//
// Each script is written in the playtest language (docs/PLAYTEST.md) and played in real time
// through the DevTools protocol: taps, drags and pinches are touch events at the screen points
// of the game's nodes (asked of the game's probe), checks are the playtest checks (asked of the
// game), waits are seconds of the game's clock. A few lines are the browser's own:
//
//   page [WIDTHxHEIGHT] [dpr N]   open the site in a fresh tab (a fresh profile the first time)
//   reload                        reload the page (the storage and the offline cache stay)
//   offline | online              stop or restart the web server
//   firstframe                    wait for the game's first picture
//   synced                        wait until the game's data is written to IndexedDB
//   screenshot FILE               a PNG of the page into --out; fails when it is blank
//   measure NAME [SECONDS]        frame interval and game work per frame, printed as figures
//   key back                      the browser's back (history back), which is the game's back key
//   pagecheck EXPRESSION          a JavaScript expression on the page that must be true
//
// `expect sound` and `expect nosound` are skipped (the page has no recording mixer). Any
// console error, uncaught exception or failed request fails the run.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { startServer } from './serve.mjs';

const args = process.argv.slice(2);
const opt = { site: 'build-web/site', out: 'build-web/browser-check', scripts: [], vars: {} };
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--site') opt.site = args[++i];
  else if (args[i] === '--var') {
    const [k, v] = args[++i].split('=');
    opt.vars[k] = v;
  }
  else if (args[i] === '--out') opt.out = args[++i];
  else opt.scripts.push(args[i]);
}
if (opt.scripts.length === 0) opt.scripts.push(join(dirname(new URL(import.meta.url).pathname), 'checks', 'browser.play'));
mkdirSync(opt.out, { recursive: true });

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- DevTools protocol over a pipe (no package needed) ------------------------------------
class Browser {
  constructor(profile) {
    const flags = [
      '--headless',
      '--remote-debugging-pipe',
      `--user-data-dir=${profile}`,
      '--no-first-run',
      '--no-default-browser-check',
      '--mute-audio',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--window-size=1280,720',
      'about:blank',
    ];
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    this.proc = spawn(chromiumPath, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', () => {});
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buf = Buffer.alloc(0);
    this.proc.stdio[4].on('data', (chunk) => {
      buf = Buffer.concat([buf, chunk]);
      let end;
      while ((end = buf.indexOf(0)) >= 0) {
        const msg = JSON.parse(buf.subarray(0, end).toString('utf8'));
        buf = buf.subarray(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { ok, fail, method } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) fail(new Error(`${method}: ${msg.error.message}`));
          else ok(msg.result);
        } else if (msg.method) for (const l of this.listeners) l(msg);
      }
    });
    this.exited = new Promise((r) => this.proc.once('exit', r));
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((ok, fail) => {
      this.pending.set(id, { ok, fail, method });
      this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }
  on(fn) {
    this.listeners.push(fn);
  }
  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch {}
    await Promise.race([this.exited, sleep(3000)]);
    if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
  }
}

// ---- PNG: enough to tell a blank picture from a drawn one ---------------------------------
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colorType = data[9];
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = colorType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? px[(y - 1) * stride + x - bpp] : 0;
      let v = src[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return { width, height, bpp, px };
}

// How many distinct colours (in 4-bit steps) a grid of samples finds: 1 or 2 is a blank page.
function colourCount(png) {
  const seen = new Set();
  for (let gy = 0; gy < 48; gy++)
    for (let gx = 0; gx < 64; gx++) {
      const x = Math.floor(((gx + 0.5) * png.width) / 64), y = Math.floor(((gy + 0.5) * png.height) / 48);
      const i = (y * png.width + x) * png.bpp;
      seen.add(((png.px[i] >> 4) << 8) | ((png.px[i + 1] >> 4) << 4) | (png.px[i + 2] >> 4));
    }
  return seen.size;
}

// ---- the playtest language, the subset a browser can play ---------------------------------
function splitWords(line) {
  const words = [];
  let cur = '', quoted = false, inWord = false;
  for (let i = 0; i < line.length; i++) {
    const ch = line[i];
    if (ch === '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && !inWord && ch === '#' && (words.length === 0 || i + 1 >= line.length || line[i + 1] === ' ' || line[i + 1] === '#')) {
      // As the playtest scripts: '#' begins a comment at the start of a line or before a
      // space; elsewhere it begins a tag selector or a colour.
      break;
    }
    else if (!quoted && /\s/.test(ch)) {
      if (inWord) words.push(cur);
      cur = '';
      inWord = false;
    } else {
      cur += ch;
      inWord = true;
    }
  }
  if (inWord) words.push(cur);
  return words;
}
const quote = (w) => (/\s/.test(w) || w === '' ? `"${w}"` : w);
const joinWords = (ws) => ws.map(quote).join(' ');

function parseLines(text, file) {
  const root = { body: [] };
  const stack = [root];
  text.split('\n').forEach((raw, i) => {
    const words = splitWords(raw);
    if (words.length === 0) return;
    const line = { line: i + 1, file, words, body: [] };
    if (words[0] === 'end') {
      if (stack.length === 1) throw new Error(`${file}:${i + 1}: end without for or if`);
      stack.pop();
      return;
    }
    stack[stack.length - 1].body.push(line);
    if (words[0] === 'for' || words[0] === 'if') stack.push(line);
  });
  if (stack.length !== 1) throw new Error(`${file}: a for or if block is not closed`);
  return root.body;
}

class Player {
  constructor() {
    this.failures = [];
    this.consoleErrors = [];
    this.figures = [];
    this.browser = null;
    this.session = null;
    this.server = null;
    this.port = 0;
    this.profile = mkdtempSync(join(tmpdir(), 'glimmerhall-chromium-'));
    this.fingers = new Map();
  }

  async startServer() {
    const s = await startServer(opt.site, this.port);
    this.server = s.server;
    this.port = s.port;
    this.stats = s.stats;
  }
  async stopServer() {
    if (!this.server) return;
    await new Promise((r) => {
      this.server.close(r);
      this.server.closeAllConnections();
    });
    this.server = null;
  }

  async openPage(width, height, dpr) {
    if (!this.browser) {
      this.browser = new Browser(this.profile);
      this.browser.on((msg) => this.event(msg));
    }
    if (this.targetId) await this.browser.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
    const { targetId } = await this.browser.send('Target.createTarget', { url: 'about:blank' });
    this.targetId = targetId;
    const { sessionId } = await this.browser.send('Target.attachToTarget', { targetId, flatten: true });
    this.session = sessionId;
    const s = (m, p) => this.cdp(m, p);
    await s('Runtime.enable');
    await s('Log.enable');
    await s('Page.enable');
    await s('Network.enable');
    await s('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: dpr, mobile: false });
    await s('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    this.width = width;
    this.height = height;
    this.dpr = dpr;
    this.loadStartBytes = this.stats.bytes;
    if (process.env.GH_CHECK_PROFILE) {
      await s('Profiler.enable');
      await s('Profiler.setSamplingInterval', { interval: 200 });
      await s('Profiler.start');
    }
    await s('Page.navigate', { url: `http://127.0.0.1:${this.port}/` });
  }

  cdp(method, params) {
    return this.browser.send(method, params, this.session);
  }

  event(msg) {
    if (msg.sessionId && msg.sessionId !== this.session) return;
    const p = msg.params || {};
    if (msg.method === 'Runtime.consoleAPICalled' && process.env.GH_CHECK_CONSOLE)
      console.log(`console.${p.type}: ` + (p.args || []).map((a) => a.value ?? a.description ?? '').join(' '));
    if (msg.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert')) {
      this.consoleErrors.push('console: ' + (p.args || []).map((a) => a.value ?? a.description ?? '').join(' '));
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const d = p.exceptionDetails || {};
      this.consoleErrors.push('exception: ' + ((d.exception && d.exception.description) || d.text));
    } else if (msg.method === 'Log.entryAdded' && p.entry && p.entry.level === 'error') {
      // With the server stopped on purpose, the page's own requests may fail: not an error then.
      if (!(this.offline && p.entry.source === 'network')) this.consoleErrors.push('log: ' + p.entry.text + ' ' + (p.entry.url || ''));
    }
  }

  async evaluate(expr) {
    const r = await this.cdp('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  async probe(fn, text) {
    return this.evaluate(
      `(window.Module && Module.ccall && Module.glimmerhall && Module.glimmerhall.frames > 0) ? Module.ccall(${JSON.stringify(fn)}, 'string', ['string'], [${JSON.stringify(text)}]) : 'no: the game is not running yet'`
    );
  }

  // The page point (CSS pixels) of a node, from the game's screen point: the game's picture is
  // centred in the canvas at an aspect ratio between 4:3 and 16:9 (as the backend fits it).
  async pointOf(selWords) {
    const answer = await this.probe('gh_web_point', joinWords(selWords));
    if (answer.startsWith('error')) throw new Error(`${joinWords(selWords)}: ${answer}`);
    const [sx, sy] = answer.split(' ').map(Number);
    return this.evaluate(`(() => {
      const c = Module.canvas, W = c.width, H = c.height;
      const aspect = W / H, a = Math.min(Math.max(aspect, 4 / 3), 16 / 9);
      let vw = W, vh = H;
      if (aspect > a) vw = Math.floor(H * a); else vh = Math.floor(W / a);
      const vx = Math.floor((W - vw) / 2), vy = Math.floor((H - vh) / 2);
      const k = c.clientWidth / W;
      return { x: (vx + ${sx}) * k, y: (vy + vh - ${sy}) * k };
    })()`);
  }

  async touch(type, points) {
    await this.cdp('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // Waits until the game has shown `n` more frames: a touch's start and end then land in
  // different frames however slowly the page draws.
  async framesPass(n = 2) {
    const start = await this.evaluate('Module.glimmerhall.frames');
    await this.waitFor(`${n} frames`, async () => (await this.evaluate('Module.glimmerhall.frames')) >= start + n, 10);
  }

  // Waits for `seconds` of the game's time: as long in real time on a fast page, longer on a
  // page that draws slowly (the game's clock counts at most a tenth of a second a frame).
  async gameTimePasses(seconds) {
    const start = await this.evaluate('Module.glimmerhall.gameSeconds');
    await this.waitFor(`${seconds} s of game time`, async () => (await this.evaluate('Module.glimmerhall.gameSeconds')) >= start + seconds, seconds * 20 + 10);
  }

  async tap(sel) {
    const p = await this.pointOf(sel);
    await this.touch('touchStart', [{ ...p, id: 1 }]);
    await sleep(50);
    await this.framesPass(2);
    await this.touch('touchEnd', []);
    await this.framesPass(2);
  }

  async drag(from, to, seconds, hold) {
    const a = await this.pointOf(from);
    await this.touch('touchStart', [{ ...a, id: 1 }]);
    await this.framesPass(2);
    const b = await this.pointOf(to);
    const steps = Math.max(2, Math.round(seconds * 60));
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }]);
      await sleep((seconds * 1000) / steps);
    }
    if (!hold) {
      await this.framesPass(1);
      await this.touch('touchEnd', []);
      await this.framesPass(1);
    }
  }

  // Two fingers around the node, moving apart by `pixels` screen pixels (negative: together).
  async pinch(sel, pixels, seconds) {
    const c = await this.pointOf(sel);
    const scale = await this.evaluate('Module.canvas.clientWidth / Module.canvas.width');
    // Half the distance between the fingers, from start to end (never crossing over).
    const half0 = 60 + Math.max(0, (-pixels * scale) / 2), half1 = half0 + (pixels * scale) / 2;
    const steps = Math.max(2, Math.round(seconds * 60));
    await this.touch('touchStart', [{ x: c.x - half0, y: c.y, id: 1 }, { x: c.x + half0, y: c.y, id: 2 }]);
    await this.framesPass(2);
    for (let i = 1; i <= steps; i++) {
      const h = half0 + ((half1 - half0) * i) / steps;
      await this.touch('touchMove', [{ x: c.x - h, y: c.y, id: 1 }, { x: c.x + h, y: c.y, id: 2 }]);
      await sleep((seconds * 1000) / steps);
    }
    await this.framesPass(1);
    await this.touch('touchEnd', []);
    await this.framesPass(1);
  }

  async check(words) {
    return this.probe('gh_web_check', joinWords(words));
  }

  async waitFor(what, fn, seconds) {
    const until = Date.now() + seconds * 1000;
    let last;
    for (;;) {
      last = await fn();
      if (this.consoleErrors.length) throw new Error(this.consoleErrors.join('; '));
      if (last === true || last === 'ok') return;
      if (Date.now() > until) throw new Error(`${what}: not within ${seconds} s (${last})`);
      await sleep(50);
    }
  }

  async screenshot(name) {
    const { data } = await this.cdp('Page.captureScreenshot', { format: 'png' });
    const buf = Buffer.from(data, 'base64');
    const file = resolve(opt.out, name);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, buf);
    const colours = colourCount(decodePng(buf));
    console.log(`screenshot ${file} (${colours} colours)`);
    if (colours < 8) throw new Error(`${name}: the page looks blank (${colours} colours)`);
  }

  async measure(name, seconds) {
    await this.evaluate('Module.glimmerhall.frameTimes.length = 0, Module.glimmerhall.frameWork.length = 0');
    await sleep(seconds * 1000);
    const { times, work } = await this.evaluate('({ times: Module.glimmerhall.frameTimes.slice(), work: Module.glimmerhall.frameWork.slice() })');
    const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const sorted = work.slice().sort((a, b) => a - b);
    const q = (arr, f) => (arr.length ? arr[Math.min(arr.length - 1, Math.floor(f * arr.length))] : NaN);
    const line = `browser: ${name} frames ${times.length} interval_median_ms ${q(intervals, 0.5).toFixed(1)} interval_p95_ms ${q(intervals, 0.95).toFixed(1)} work_median_ms ${q(sorted, 0.5).toFixed(2)} work_p95_ms ${q(sorted, 0.95).toFixed(2)}`;
    console.log(line);
    this.figures.push(line);
  }

  async run(lines, vars = {}) {
    for (const l of lines) {
      const words = l.words.map((w) => w.replace(/\$(\w+)/g, (m, v) => (v in vars ? String(vars[v]) : m)));
      const where = `${l.file}:${l.line}`;
      try {
        await this.step(words, l, vars);
      } catch (e) {
        throw new Error(`${where}: ${e.message}`);
      }
      if (this.consoleErrors.length) throw new Error(`${where}: ${this.consoleErrors.join('; ')}`);
    }
  }

  async step(words, l, vars) {
    const [verb, ...rest] = words;
    const num = (w, d) => (w === undefined ? d : Number(w));
    const after = (key, d) => {
      const i = rest.indexOf(key);
      return i >= 0 ? Number(rest[i + 1]) : d;
    };
    switch (verb) {
      case 'page': {
        let w = 1280, h = 720, dpr = 1;
        for (let i = 0; i < rest.length; i++) {
          if (/^\d+x\d+$/.test(rest[i])) [w, h] = rest[i].split('x').map(Number);
          else if (rest[i] === 'dpr') dpr = Number(rest[++i]);
        }
        if (!this.server) await this.startServer();
        await this.openPage(w, h, dpr);
        return;
      }
      case 'reload':
        this.loadStartBytes = this.stats.bytes;
        await this.cdp('Page.reload', { ignoreCache: false });
        await sleep(200);
        return;
      case 'offline':
        this.offline = true;
        await this.stopServer();
        return;
      case 'online':
        this.offline = false;
        await this.startServer();
        return;
      case 'firstframe': {
        await this.waitFor('the first frame', () => this.evaluate('!!(window.Module && Module.glimmerhall && Module.glimmerhall.frames > 0)'), num(after('timeout'), 60));
        if (process.env.GH_CHECK_PROFILE && !this.profiled) {
          // The start-up's processor time by function (self time), for finding what is slow.
          this.profiled = true;
          const { profile } = await this.cdp('Profiler.stop');
          writeFileSync(process.env.GH_CHECK_PROFILE, JSON.stringify(profile));
          const self = new Map();
          const byId = new Map(profile.nodes.map((n) => [n.id, n]));
          const dt = profile.timeDeltas;
          profile.samples.forEach((id, i) => {
            const n = byId.get(id);
            const name = n.callFrame.functionName || n.callFrame.url.replace(/.*\//, '') || '(anon)';
            self.set(name, (self.get(name) || 0) + (dt[i] || 0) / 1000);
          });
          [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25).forEach(([n, ms]) => console.log(`profile: ${ms.toFixed(1)} ms ${n}`));
        }
        const ms = await this.evaluate('Module.glimmerhall.firstFrameMs');
        const parts = await this.evaluate('[Module.glimmerhall.loadedMs, Module.glimmerhall.mainMs]');
        const label = rest[0] && rest[0] !== 'timeout' ? rest[0] : 'page';
        const bytes = this.stats.bytes - this.loadStartBytes;
        const line = `browser: first_frame ${label} ms ${ms.toFixed(0)} downloaded_mb ${(bytes / 1048576).toFixed(2)} loaded_ms ${parts[0].toFixed(0)} main_ms ${parts[1].toFixed(0)}`;
        console.log(line);
        this.figures.push(line);
        return;
      }
      case 'offlineready':
        // The service worker has the whole site in its cache.
        await this.waitFor(
          'the offline cache',
          () =>
            this.evaluate(`(async () => {
              if (!navigator.serviceWorker) return 'no service worker';
              const reg = await navigator.serviceWorker.getRegistration();
              if (!reg || !reg.active) return 'not active yet';
              const names = await caches.keys();
              for (const n of names) { const c = await caches.open(n); if ((await c.keys()).length >= 8) return true; }
              return 'cache not filled';
            })()`),
          num(after('timeout'), 60)
        );
        return;
      case 'timings': {
        // When each file of the site arrived (ms since the page was asked for).
        const t = await this.evaluate(`performance.getEntriesByType('resource').map((e) => e.name.replace(/.*\\//, '') + ' ' + e.startTime.toFixed(0) + '-' + e.responseEnd.toFixed(0)).join(', ')`);
        console.log(`browser: timings ${t}`);
        return;
      }
      case 'pagecheck': {
        // The page's own state: a JavaScript expression that must be true.
        const expr = rest.join(' ');
        if ((await this.evaluate(expr)) !== true) throw new Error(`pagecheck ${expr}: not true`);
        return;
      }
      case 'eval':
        // A debugging aid: prints what a page expression gives.
        console.log(`browser: eval ${JSON.stringify(await this.evaluate(rest.join(' ')))}`);
        return;
      case 'synced':
        await this.waitFor('the save to IndexedDB', () => this.evaluate('Module.glimmerhall.syncCount > 0'), num(after('timeout'), 10));
        return;
      case 'screenshot':
        await this.screenshot(rest[0]);
        return;
      case 'measure':
        await this.measure(rest[0], num(rest[1], 3));
        return;
      case 'frames':
        await this.framesPass(num(rest[0], 1));
        return;
      case 'wait':
        await this.gameTimePasses(num(rest[0], 0));
        return;
      case 'mark':
      case 'print':
        return;
      case 'key':
        if (rest[0] !== 'back') throw new Error(`key ${rest[0]}: only the back key is played in the browser`);
        await this.evaluate('history.back()');
        await sleep(150);
        return;
      case 'tap':
        await this.tap(rest);
        return;
      case 'drag': {
        const to = rest.indexOf('to');
        const over = rest.indexOf('over');
        const end = over >= 0 ? over : rest.includes('hold') ? rest.indexOf('hold') : rest.length;
        await this.drag(rest.slice(0, to), rest.slice(to + 1, end), after('over', 0.5), rest.includes('hold'));
        return;
      }
      case 'pinch': {
        const by = rest.indexOf('by');
        await this.pinch(rest.slice(0, by), Number(rest[by + 1]), after('over', 0.3));
        return;
      }
      case 'expect': {
        if (rest[0] === 'sound' || rest[0] === 'nosound') return;
        const r = await this.check(rest);
        if (r !== 'ok') throw new Error(`expect ${joinWords(rest)}: ${r}`);
        return;
      }
      case 'until': {
        const t = rest.indexOf('timeout');
        const check = t >= 0 ? rest.slice(0, t) : rest;
        await this.waitFor(`until ${joinWords(check)}`, () => this.check(check), t >= 0 ? Number(rest[t + 1]) : 10);
        return;
      }
      case 'if': {
        if ((await this.check(rest)) === 'ok') await this.run(l.body, vars);
        return;
      }
      case 'for': {
        // for VAR in A..B
        const [a, b] = rest[2].split('..').map(Number);
        for (let v = a; v <= b; v++) await this.run(l.body, { ...vars, [rest[0]]: v });
        return;
      }
      default:
        throw new Error(`"${verb}" cannot be played in the browser`);
    }
  }

  async close() {
    if (this.browser) await this.browser.close();
    await this.stopServer();
    rmSync(this.profile, { recursive: true, force: true });
  }
}

let status = 0;
for (const file of opt.scripts) {
  const player = new Player();
  const started = Date.now();
  try {
    await player.run(parseLines(readFileSync(file, 'utf8'), file), opt.vars);
    console.log(`browser: ${file} passed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    console.log(`browser: FAILED ${e.message}`);
    try {
      await player.screenshot('failure.png');
    } catch {}
    status = 1;
  } finally {
    await player.close();
  }
}
process.exit(status);
