// The page's side of the web backend (web_page.h calls into Module.taplandPage): storage, the browser's
// back button, sound after the first gesture, full screen for the child lock, the WebGL context, the
// words fetched later, the loading and play-again screens, and figures for the test.
Module.taplandPage = (function () {
  var storage = { folder: '', ready: false, busy: false, again: false, problem: '', saves: 0, taken: false };
  var backPresses = 0;
  var ended = false;
  var playAgain = false;
  var locked = false;
  var audioUnlocked = false;
  var hidden = document.hidden;
  // Work time of recent frames, for the browser test's figures.
  var frameTimes = new Float64Array(600);
  var frameCount = 0;
  var firstFrameMs = -1;

  function log(text) {
    console.log('tapland-page ' + text);
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only after a gesture; every gesture until then tries again.
  function unlockAudio() {
    var context = audioContext();
    if (!context || audioUnlocked || hidden) return;
    context.resume().then(function () {
      if (context.state === 'running' && !audioUnlocked) {
        audioUnlocked = true;
        log('audio unlocked');
      }
    });
  }

  function requestFullscreen() {
    var element = document.documentElement;
    var request = element.requestFullscreen || element.webkitRequestFullscreen;
    if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
    var result = request.call(element);
    // Outside a gesture the browser refuses; the next touch while locked asks again.
    if (result && result.catch) result.catch(function () {});
  }

  // In full screen the page asks to stay in landscape, where the browser allows it (phones mostly do,
  // desktops refuse).
  function holdLandscape() {
    if (!(document.fullscreenElement || document.webkitFullscreenElement)) return;
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').then(function () {
        log('landscape held');
      }, function () {});
    }
  }
  document.addEventListener('fullscreenchange', holdLandscape);
  document.addEventListener('webkitfullscreenchange', holdLandscape);

  function onGesture() {
    unlockAudio();
    if (locked) requestFullscreen();
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  // Hidden pages pause the sound at once: no frames run while hidden to tell the game.
  document.addEventListener('visibilitychange', function () {
    hidden = document.hidden;
    var context = audioContext();
    if (hidden) {
      if (context) context.suspend();
      saveStorage();
    } else if (context && audioUnlocked) {
      context.resume();
    }
    log(hidden ? 'hidden' : 'visible');
  });
  window.addEventListener('pagehide', function () {
    saveStorage();
  });

  // The browser's back walks the game back instead of leaving the page: one history entry of our own
  // is put back each time it is used. Once the game has ended, back leaves the page as it would anywhere.
  history.pushState({ tapland: true }, '');
  window.addEventListener('popstate', function () {
    if (ended) {
      log('back leaves the page');
      history.back();
      return;
    }
    backPresses++;
    history.pushState({ tapland: true }, '');
  });

  // A lost WebGL context (phones drop them under memory pressure or in the background) is asked back;
  // the game stands still until it returns and then makes its pictures anew.
  var contextLost = false;
  var contextRestores = 0;
  Module.canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    contextLost = true;
    log('context lost');
  }, false);
  Module.canvas.addEventListener('webglcontextrestored', function () {
    contextLost = false;
    contextRestores++;
    log('context restored');
  }, false);

  // --- Words of the other languages: fetched when chosen, kept for offline use. ---
  var words = { asked: {}, arrived: [] };
  var files = (Module.taplandFiles && Module.taplandFiles.files) || {};
  var cacheName = 'tapland-' + ((Module.taplandFiles && Module.taplandFiles.build) || 'dev');

  function installWords(language, buffer) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'TPLW')
      throw new Error('not a words pack');
    var headLength = new DataView(buffer).getUint32(4, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + headLength)));
    var base = 8 + headLength;
    index.forEach(function (entry) {
      if (!/^Talks\/[A-Za-z0-9_-]+\.(ogg|wav)$/.test(entry.path)) throw new Error('bad name ' + entry.path);
      if (entry.offset < 0 || base + entry.offset + entry.size > bytes.length) throw new Error('cut short');
      FS.mkdirTree('/generated/Talks');
      FS.writeFile('/generated/' + entry.path, bytes.subarray(base + entry.offset, base + entry.offset + entry.size));
    });
    words.arrived.push(language);
    log('words arrived ' + language + ' ' + index.length);
  }

  function wantWords(language) {
    try {
      localStorage.setItem('tapland.words', language);
    } catch (e) {}
    if (words.asked[language]) return;
    words.asked[language] = true;
    var name = 'words-' + language + '.pack';
    var early = Module.taplandEarlyWords;
    if (early && early.language === language) {
      Module.taplandEarlyWords = null;
      try {
        installWords(language, early.pack);
        return;
      } catch (e) {
        log('words of ' + language + ' unusable: ' + e.message);
      }
    }
    if (!files[name]) return;  // English, or a language without words of its own
    var url = files[name].url;
    log('words wanted ' + language);
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (buffer) {
      installWords(language, buffer);
      // Kept beside the service worker's copy of the page, so the language speaks offline too.
      if (window.caches) {
        caches.open(cacheName).then(function (cache) {
          return cache.put(url, new Response(buffer, { headers: { 'Content-Type': 'application/octet-stream' } }));
        }).catch(function () {});
      }
    }).catch(function (e) {
      // Offline with a language never fetched: its talkers keep the English words; asked again later.
      words.asked[language] = false;
      log('words of ' + language + ' not loaded (' + e.message + '); English meanwhile');
    });
  }

  // --- The screens around the game: loading, play again, a failed start. ---
  var againButton = document.getElementById('play-again');
  if (againButton) {
    againButton.addEventListener('click', function () {
      if (!ended) return;
      ended = false;
      playAgain = true;
      document.body.classList.remove('ended', 'shown', 'running');
      document.body.classList.add('loading');
      log('play again');
    });
  }

  window.addEventListener('beforeunload', function (event) {
    saveStorage();
    if (locked) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  function mountStorage(folder) {
    storage.folder = folder;
    var mounted = false;
    function mount() {
      if (mounted) return;
      mounted = true;
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function (error) {
        if (error) storage.problem = 'the saved data could not be read (' + error + ')';
        storage.ready = true;
        log('storage ready');
      });
    }
    // One tab at a time owns the saved data, as one program owns its data folder: a second tab would
    // write its own settings over the first one's.
    if (!(navigator.locks && navigator.locks.request)) {
      mount();
      return;
    }
    navigator.locks
      .request('tapland-data-folder', { ifAvailable: true }, function (lock) {
        if (!lock) {
          storage.taken = true;
          storage.ready = true;
          log('storage taken by another tab');
          return undefined;
        }
        mount();
        // Held for as long as the page lives.
        return new Promise(function () {});
      })
      .catch(function () {
        // No lock to be had: the page runs as it would without the lock service.
        mount();
      });
  }

  function showMessage(text) {
    var panel = document.getElementById('ended');
    if (panel && panel.children.length > 1) panel.children[1].textContent = text;
    document.body.classList.add('ended');
    log('message ' + text);
  }

  function saveStorage() {
    if (!storage.ready) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) {
        storage.problem = 'the data could not be saved (' + error + ')';
        console.error('tapland: ' + storage.problem);
      } else {
        storage.saves++;
        log('storage saved ' + storage.saves);
      }
      if (storage.again) {
        storage.again = false;
        saveStorage();
      }
    });
  }

  function frameDone(workMs) {
    frameTimes[frameCount % frameTimes.length] = workMs;
    frameCount++;
  }

  function pictureShown() {
    var body = document.body;
    body.classList.remove('loading');
    body.classList.add('running', 'shown');
    if (firstFrameMs < 0) firstFrameMs = performance.now();
    log('first frame ' + performance.now().toFixed(0) + ' ms');
  }

  return {
    mountStorage: mountStorage,
    storageReady: function () {
      return storage.ready;
    },
    storageProblem: function () {
      return storage.problem;
    },
    storageTaken: function () {
      return storage.taken;
    },
    showMessage: showMessage,
    saveStorage: saveStorage,
    takeBackPresses: function () {
      var n = backPresses;
      backPresses = 0;
      return n;
    },
    fullscreenAvailable: function () {
      return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
    },
    setLocked: function (value) {
      locked = value;
      if (locked) {
        requestFullscreen();
      } else if (document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(function () {});
      }
    },
    openUrl: function (url) {
      // With noopener the browser hands back no window, so a blocked pop-up cannot be told apart.
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    },
    frameDone: frameDone,
    pictureShown: pictureShown,
    ended: function () {
      saveStorage();
      ended = true;
      document.body.classList.remove('running', 'shown', 'loading');
      document.body.classList.add('ended');
      log('ended');
    },
    takePlayAgain: function () {
      var again = playAgain;
      playAgain = false;
      return again;
    },
    failed: function (reason) {
      if (window.taplandRefuse) window.taplandRefuse('Tapland stopped: ' + reason + '. Reloading the page starts it again.');
    },
    contextLost: function () {
      return contextLost;
    },
    takeContextRestores: function () {
      var n = contextRestores;
      contextRestores = 0;
      return n;
    },
    wantWords: wantWords,
    arrivedWords: words.arrived,
    // The answer to a text question of web_page.cpp, read right after it is set.
    textAnswer: '',
    // Read by the browser test: the work times of the frames from `since` on that are still held,
    // oldest first.
    figures: function (since) {
      var held = Math.min(frameCount, frameTimes.length);
      var from = Math.max(frameCount - held, since || 0);
      var recent = [];
      for (var i = from; i < frameCount; i++) recent.push(frameTimes[i % frameTimes.length]);
      return {
        frames: frameCount,
        firstFrameMs: firstFrameMs,
        recentWorkMs: recent,
        audio: audioContext() ? audioContext().state : 'none',
        saves: storage.saves,
        ended: ended,
        contextLost: contextLost,
      };
    },
  };
})();
