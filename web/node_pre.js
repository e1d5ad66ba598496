// The node build reads the build machine's files directly (NODERAWFS); it also sees the
// environment of the shell that started it (GLIMMERHALL_ASSETS, GLIMMERHALL_GENERATED).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.keys(process.env).forEach(function (key) {
    ENV[key] = process.env[key];
  });
});
// This runtime would load its WebAssembly through fetch() wherever fetch exists, and node's
// fetch takes no file paths: hidden here, so that it reads the file from disk.
var fetch;
