// Starts the game on the canvas. First it checks that this browser can run it (WebGL 2 and WebAssembly
// tail calls) and says plainly which browsers can when it cannot; then it downloads the program, its
// content and the words of the remembered language with one progress bar over all of them, and starts
// the program on what it downloaded. The address's query gives a few of the program's options
// (?scene=Farm&seed=3&language=Polish).
(function () {
  'use strict';
  var table = window.taplandFiles || { build: 'dev', files: {}, languages: [] };
  var body = document.body;
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');

  function address(name) {
    var file = table.files[name];
    return file ? file.url : name;
  }

  // --- Can this browser run the game? ---
  function hasWebGL2() {
    try {
      var canvas = document.createElement('canvas');
      return !!(window.WebGL2RenderingContext && canvas.getContext('webgl2'));
    } catch (e) {
      return false;
    }
  }
  // The smallest module with a tail call: (func $f (return_call $f)).
  function hasTailCalls() {
    try {
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10,
        6, 1, 4, 0, 18, 0, 11]));
    } catch (e) {
      return false;
    }
  }
  var versions = 'Chrome or Edge 112, Firefox 121, Safari 18.2, Samsung Internet 23 or newer';
  function refuse(text) {
    document.getElementById('refusal-text').textContent = text;
    body.className = 'refused';
    console.log('tapland-page refused: ' + text);
  }
  window.taplandRefuse = refuse;
  if (typeof WebAssembly !== 'object' || !hasTailCalls()) {
    refuse('Tapland needs a newer browser to play. It plays in ' + versions + '.');
    return;
  }
  if (!hasWebGL2()) {
    refuse('Tapland needs WebGL 2 to draw its worlds, and this browser has it turned off or lacks it. ' +
      'It plays in ' + versions + ', with hardware acceleration on.');
    return;
  }

  // --- The phone's shape: upright, the page shows for a moment that it is roomier turned. ---
  function followShape() {
    var upright = window.innerHeight > window.innerWidth;
    if (upright !== body.classList.contains('portrait')) body.classList.toggle('portrait', upright);
  }
  window.addEventListener('resize', followShape);
  // A rotation or a resize only changes the canvas's size; the game relayouts on the next frame.
  window.addEventListener('orientationchange', function () {
    window.dispatchEvent(new Event('resize'));
  });
  followShape();

  // --- Offline: the service worker keeps what was downloaded. ---
  if ('serviceWorker' in navigator && table.build !== 'dev') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(function () {
        console.log('tapland-page offline copy registered');
      }, function (e) {
        console.log('tapland-page no offline copy: ' + e);
      });
    });
  }

  // --- The download, one bar over every file. ---
  var language = rememberedLanguage();
  var wanted = [
    { name: 'tapland.wasm', kind: 'bytes' },
    { name: 'tapland.data', kind: 'bytes' },
    { name: 'tapland.data.js', kind: 'text' },
    { name: 'tapland.js', kind: 'text' },
  ];
  if (language && table.files['words-' + language + '.pack'])
    wanted.push({ name: 'words-' + language + '.pack', kind: 'bytes', optional: true });
  var total = 0;
  var received = {};
  wanted.forEach(function (w) {
    total += (table.files[w.name] && table.files[w.name].size) || 0;
    received[w.name] = 0;
  });
  function showProgress() {
    var done = 0;
    for (var name in received) done += received[name];
    var part = total > 0 ? Math.min(1, done / total) : 0;
    progress.style.width = (100 * part).toFixed(1) + '%';
    status.textContent = part < 1 ? Math.floor(100 * part) + ' %' : 'Starting…';
  }

  // The language the game last used (the game writes it down when it asks for its words), or the
  // address's; English words are always in the first download.
  function rememberedLanguage() {
    var fromAddress = new URLSearchParams(location.search).get('language');
    var name = fromAddress ? fromAddress.toLowerCase() : '';
    if (!name) {
      try {
        name = localStorage.getItem('tapland.words') || '';
      } catch (e) {
        name = '';
      }
    }
    return name && name !== 'english' && table.languages.indexOf(name) >= 0 ? name : '';
  }

  function download(w) {
    return fetch(address(w.name)).then(function (response) {
      if (!response.ok) throw new Error(w.name + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          received[w.name] = buffer.byteLength;
          showProgress();
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          length += part.value.length;
          received[w.name] = length;
          showProgress();
          return pump();
        });
      }
      return pump().then(function () {
        var all = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (c) {
          all.set(c, at);
          at += c.length;
        });
        return all.buffer;
      });
    }).then(function (buffer) {
      return w.kind === 'text' ? new TextDecoder().decode(buffer) : buffer;
    }, function (e) {
      if (w.optional) return null;
      throw e;
    });
  }

  function run(code) {
    var script = document.createElement('script');
    script.textContent = code;
    document.body.appendChild(script);
  }

  // Only these options may come from an address; anything else in it is ignored.
  var allowed = ['scene', 'seed', 'language'];
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (allowed.indexOf(key) >= 0 && value !== '') args.push('--' + key, value);
  });

  showProgress();
  Promise.all(wanted.map(download)).then(function (got) {
    var loaded = {};
    wanted.forEach(function (w, i) {
      loaded[w.name] = got[i];
    });
    window.Module = {
      arguments: args,
      canvas: document.getElementById('canvas'),
      taplandFiles: table,
      // Words that came with the first download, put in place when the game first asks for them.
      taplandEarlyWords: language && loaded['words-' + language + '.pack']
        ? { language: language, pack: loaded['words-' + language + '.pack'] } : null,
      print: function (text) {
        console.log(text);
      },
      printErr: function (text) {
        console.error(text);
      },
      locateFile: function (name) {
        return address(name);
      },
      getPreloadedPackage: function (name) {
        var data = loaded['tapland.data'];
        loaded['tapland.data'] = null;
        return data;
      },
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(loaded['tapland.wasm'], imports).then(function (result) {
          loaded['tapland.wasm'] = null;
          done(result.instance, result.module);
        }, function (e) {
          refuse('Tapland could not start in this browser (' + e + '). It plays in ' + versions + '.');
        });
        return {};
      },
      onAbort: function (what) {
        refuse('Tapland stopped: ' + what + '. Reloading the page starts it again.');
      },
    };
    run(loaded['tapland.data.js']);
    run(loaded['tapland.js']);
  }).catch(function (e) {
    status.textContent = 'The download failed (' + e.message + '). Reloading the page tries again.';
    console.log('tapland-page download failed: ' + e.message);
  });
})();
