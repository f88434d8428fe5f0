// Starts the game on the canvas: the address's query gives a few of the program's options
// (?scene=Farm&seed=3&language=Polish); the loading bar follows the download.
(function () {
  // Only these options may come from an address; anything else in it is ignored.
  var allowed = ['scene', 'seed', 'language'];
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (allowed.indexOf(key) >= 0 && value !== '') args.push('--' + key, value);
  });

  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
    },
    setStatus: function (text) {
      // Emscripten reports downloads as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) progress.style.width = (100 * Number(m[1])) / Number(m[2]) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    onAbort: function (what) {
      status.textContent = 'Tapland could not start: ' + what;
    },
  };
  // A rotation or a resize only changes the canvas's size; the game relayouts on the next frame.
  window.addEventListener('orientationchange', function () {
    window.dispatchEvent(new Event('resize'));
  });
})();
