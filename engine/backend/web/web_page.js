// The page's side of the web backend (web_page.h calls into Module.taplandPage): storage, the browser's
// back button, sound after the first gesture, full screen for the child lock, and figures for the test.
Module.taplandPage = (function () {
  var storage = { folder: '', ready: false, busy: false, again: false, problem: '', saves: 0, taken: false };
  var backPresses = 0;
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
  // is put back each time it is used.
  history.pushState({ tapland: true }, '');
  window.addEventListener('popstate', function () {
    backPresses++;
    history.pushState({ tapland: true }, '');
  });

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
    if (firstFrameMs < 0) {
      firstFrameMs = performance.now();
      document.body.classList.add('running');
      log('first frame ' + firstFrameMs.toFixed(0) + ' ms');
    }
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
    ended: function () {
      saveStorage();
      document.body.classList.add('ended');
      log('ended');
    },
    // Read by the browser test.
    figures: function () {
      var n = Math.min(frameCount, frameTimes.length);
      var recent = Array.prototype.slice.call(frameTimes, 0, n);
      return {
        frames: frameCount,
        firstFrameMs: firstFrameMs,
        recentWorkMs: recent,
        audio: audioContext() ? audioContext().state : 'none',
        saves: storage.saves,
      };
    },
  };
})();
