// Web Audio glue for engine/web/WebAudioEngine: files come from the preloaded
// package or, once it is in, the rest of the assets the page fetches; the
// browser decodes them (MP3 included), one gain node per sound.
mergeInto(LibraryManager.library, {
  $BLAudio: {
    context: null,
    suspended: false,   // the host holds the sound off (the page hidden, a phone upright)
    buffers: {},      // path -> Promise of an AudioBuffer
    music: null,      // {path, loop, source, startedAt, offset, paused}
    effects: {},      // id -> {source, paused}
    ctx: function () {
      if (!BLAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        BLAudio.context = new Context();
        // Browsers keep audio suspended until the player touches the page, and count
        // a touch as that gesture only when it ends (its start may become a scroll).
        var resume = function () { if (!BLAudio.suspended) BLAudio.context.resume(); };
        ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (e) {
          window.addEventListener(e, resume, {capture: true});
        });
      }
      return BLAudio.context;
    },
    load: function (path) {
      var ctx = BLAudio.ctx();
      if (!ctx) return Promise.reject('no Web Audio');
      if (!BLAudio.buffers[path]) {
        // A path under the asset folder, or a sound of the rest of the assets, not in yet.
        var read = path.charAt(0) === '/' ? Promise.resolve(path) : Module.restArrival.then(function () {
          return '/assets/' + path;
        });
        BLAudio.buffers[path] = read.then(function (file) {
          var bytes;
          try { bytes = FS.readFile(file); } catch (e) { return Promise.reject('cannot read ' + file); }
          return ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
        });
        BLAudio.buffers[path].catch(function (e) { console.warn('[audio] cannot play ' + path + ': ' + e); });
      }
      return BLAudio.buffers[path];
    },
    start: function (buffer, loop, rate, pan, gain, offset) {
      var ctx = BLAudio.ctx();
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = rate;
      var node = ctx.createGain();
      node.gain.value = gain;
      var last = node;
      if (pan && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = pan;
        node.connect(panner);
        last = panner;
      }
      source.connect(node);
      last.connect(ctx.destination);
      source.start(0, offset || 0);
      return source;
    },
    stopMusic: function () {
      var m = BLAudio.music;
      if (m && m.source) { try { m.source.stop(); } catch (e) {} }
      BLAudio.music = null;
    },
  },

  // Whether a sound not in the asset folder yet comes with the rest of the assets.
  bl_audio_coming: function (path) {
    return Module.restFiles && Module.restFiles[UTF8ToString(path)] ? 1 : 0;
  },

  bl_audio_suspend__deps: ['$BLAudio'],
  bl_audio_suspend: function (suspended) {
    BLAudio.suspended = !!suspended;
    var ctx = BLAudio.context;
    if (!ctx) return;
    if (suspended) ctx.suspend(); else ctx.resume();
  },

  bl_audio_preload__deps: ['$BLAudio'],
  bl_audio_preload: function (path) { BLAudio.load(UTF8ToString(path)).catch(function () {}); },

  bl_audio_play_music__deps: ['$BLAudio'],
  bl_audio_play_music: function (path, loop) {
    BLAudio.stopMusic();
    var m = {path: UTF8ToString(path), loop: loop, source: null, startedAt: 0, offset: 0, paused: false};
    BLAudio.music = m;
    BLAudio.load(m.path).then(function (buffer) {
      if (BLAudio.music !== m || m.paused) return;
      m.buffer = buffer;
      m.source = BLAudio.start(buffer, loop, 1, 0, 1, 0);
      m.startedAt = BLAudio.context.currentTime;
    }, function () {});
  },

  bl_audio_stop_music__deps: ['$BLAudio'],
  bl_audio_stop_music: function () { BLAudio.stopMusic(); },

  bl_audio_pause_music__deps: ['$BLAudio'],
  bl_audio_pause_music: function () {
    var m = BLAudio.music;
    if (!m || m.paused) return;
    m.paused = true;
    if (m.source) {
      m.offset += BLAudio.context.currentTime - m.startedAt;
      try { m.source.stop(); } catch (e) {}
      m.source = null;
    }
  },

  bl_audio_resume_music__deps: ['$BLAudio'],
  bl_audio_resume_music: function () {
    var m = BLAudio.music;
    if (!m || !m.paused) return;
    m.paused = false;
    if (!m.buffer) return;
    var offset = m.loop ? m.offset % m.buffer.duration : m.offset;
    if (offset >= m.buffer.duration) return;
    m.source = BLAudio.start(m.buffer, m.loop, 1, 0, 1, offset);
    m.startedAt = BLAudio.context.currentTime;
  },

  bl_audio_play_effect__deps: ['$BLAudio'],
  bl_audio_play_effect: function (id, path, loop, pitch, pan, gain) {
    var e = {source: null, stopped: false};
    BLAudio.effects[id] = e;
    BLAudio.load(UTF8ToString(path)).then(function (buffer) {
      if (e.stopped) return;
      e.source = BLAudio.start(buffer, loop, pitch > 0 ? pitch : 1, pan, gain, 0);
      e.source.onended = function () { delete BLAudio.effects[id]; };
    }, function () { delete BLAudio.effects[id]; });
  },

  bl_audio_stop_effect__deps: ['$BLAudio'],
  bl_audio_stop_effect: function (id) {
    var e = BLAudio.effects[id];
    if (!e) return;
    e.stopped = true;
    if (e.source) { try { e.source.stop(); } catch (x) {} }
    delete BLAudio.effects[id];
  },

  bl_audio_stop_all_effects__deps: ['$BLAudio', 'bl_audio_stop_effect'],
  bl_audio_stop_all_effects: function () {
    Object.keys(BLAudio.effects).forEach(function (id) { _bl_audio_stop_effect(+id); });
  },

  // Short effects play out; looping ones stop and start again on resume.
  bl_audio_pause_all_effects__deps: ['$BLAudio'],
  bl_audio_pause_all_effects: function (paused) {
    Object.keys(BLAudio.effects).forEach(function (id) {
      var e = BLAudio.effects[id];
      if (!e.source || !e.source.loop) return;
      if (paused && !e.paused) {
        e.paused = true;
        try { e.source.stop(); } catch (x) {}
        e.source.onended = null;
      } else if (!paused && e.paused) {
        e.paused = false;
        var old = e.source;
        e.source = BLAudio.start(old.buffer, true, old.playbackRate.value, 0, 1, 0);
      }
    });
  },
});
