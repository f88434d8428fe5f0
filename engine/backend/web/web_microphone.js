// The page's microphone for the game (web_audio_capture.cpp calls into Module.taplandMicrophone): the
// browser asks the person only when a grown-up first presses record; the sound is handed to the game
// in pieces and never leaves the page.
Module.taplandMicrophone = (function () {
  'use strict';
  // What a take may hold before the game collects it: a few seconds.
  var MAX_PENDING = 10 * 48000;
  var state = 'off'; // off | asking | live | refused | unavailable
  var problem = '';
  var stream = null;
  var source = null;
  var processor = null;
  var context = null;
  var pending = [];
  var pendingLength = 0;
  var wanted = false; // a start that stop() has not cancelled

  function close() {
    if (processor) processor.disconnect();
    if (source) source.disconnect();
    if (stream) stream.getTracks().forEach(function (track) { track.stop(); });
    processor = source = stream = null;
    pending = [];
    pendingLength = 0;
  }

  function audioContext() {
    // SDL's context is the one the first touch unlocked; a context made outside a gesture stays mute.
    if (Module.SDL2 && Module.SDL2.audioContext) return Module.SDL2.audioContext;
    if (!context) {
      var Context = window.AudioContext || window.webkitAudioContext;
      context = Context ? new Context() : null;
    }
    return context;
  }

  function fail(kind, text) {
    close();
    state = kind;
    problem = text;
    console.warn('tapland-microphone ' + kind + ': ' + text);
  }

  function start() {
    close();
    wanted = true;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      fail('unavailable', 'this page cannot use a microphone (it needs a secure address)');
      return;
    }
    var ctx = audioContext();
    if (!ctx) {
      fail('unavailable', 'this browser has no Web Audio');
      return;
    }
    state = 'asking';
    navigator.mediaDevices.getUserMedia({ audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false } })
      .then(function (granted) {
        if (!wanted) {
          granted.getTracks().forEach(function (track) { track.stop(); });
          return;
        }
        stream = granted;
        if (ctx.state === 'suspended' && ctx.resume) ctx.resume();
        source = ctx.createMediaStreamSource(stream);
        processor = ctx.createScriptProcessor(2048, 1, 1);
        processor.onaudioprocess = function (event) {
          var samples = event.inputBuffer.getChannelData(0);
          if (pendingLength + samples.length <= MAX_PENDING) {
            pending.push(new Float32Array(samples));
            pendingLength += samples.length;
          }
          // Silence out, so the processor runs without playing the microphone back.
          event.outputBuffer.getChannelData(0).fill(0);
        };
        source.connect(processor);
        processor.connect(ctx.destination);
        state = 'live';
        problem = '';
      })
      .catch(function (error) {
        if (!wanted) return;
        var name = error && error.name;
        if (name === 'NotAllowedError' || name === 'SecurityError') fail('refused', 'the microphone was not allowed');
        else if (name === 'NotFoundError' || name === 'OverconstrainedError') fail('unavailable', 'no microphone was found');
        else fail('unavailable', 'the microphone could not start (' + (error && error.message) + ')');
      });
  }

  function stop() {
    wanted = false;
    close();
    if (state === 'live' || state === 'asking') state = 'off';
  }

  // Copies up to `max` waiting samples to the game's memory at `pointer`; how many it copied.
  function take(pointer, max) {
    var copied = 0;
    while (pending.length > 0 && copied < max) {
      var piece = pending[0];
      var count = Math.min(piece.length, max - copied);
      HEAPF32.set(piece.subarray(0, count), (pointer >> 2) + copied);
      copied += count;
      if (count === piece.length) pending.shift();
      else pending[0] = piece.subarray(count);
    }
    pendingLength -= copied;
    return copied;
  }

  return {
    start: start,
    stop: stop,
    state: function () { return ['off', 'asking', 'live', 'refused', 'unavailable'].indexOf(state); },
    problem: function () { return problem; },
    rate: function () {
      var ctx = audioContext();
      return state === 'live' && ctx ? ctx.sampleRate : 0;
    },
    waiting: function () { return pendingLength; },
    take: take,
  };
})();
