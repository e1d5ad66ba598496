// Functions of the web runtime that the page decides (see pre.js).
mergeInto(LibraryManager.library, {
  // SDL sizes its drawing surface by the screen's pixel ratio: capped by the page, so that a
  // dense tablet screen stays crisp without a frame costing four times the pixels.
  emscripten_get_device_pixel_ratio: function () {
    var g = Module['glimmerhall'];
    if (g && g.pixelRatio) return g.pixelRatio();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
