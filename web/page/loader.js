// The page around the game: checks WebGL, downloads the game with a progress bar, mounts the
// saves folder on IndexedDB, loads the fonts of the language in use, and turns page events
// (hiding, the back button, resizing) into what the game expects.
'use strict';
(function() {
  const DESIGN_WIDTH = 720;
  const SAVES = '/data';
  const SYNC_SECONDS = 10;
  // A save reaches IndexedDB this soon after the game writes it: a closed tab gets no time.
  const SYNC_AFTER_WRITE_MS = 250;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const statusLine = document.getElementById('status');
  const notice = document.getElementById('notice');
  const query = new URLSearchParams(location.search);

  function fail(message) {
    loading.classList.add('failed');
    statusLine.textContent = message;
    window.tessarooFailure = message;
  }

  // Said once; the game goes on.
  const told = new Set();
  function tell(message) {
    if (told.has(message)) return;
    told.add(message);
    notice.textContent = message;
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, 8000);
  }

  function hasWebGL() {
    try {
      return !!document.createElement('canvas').getContext('webgl');
    } catch (e) {
      return false;
    }
  }

  // The language the game will start in, to fetch its fonts first (the game reads the same
  // from the URL or from the browser).
  function pageLanguage() {
    const asked = (query.get('lang') || navigator.language || 'en').toLowerCase();
    const [language, region] = asked.split(/[-_]/);
    if (language === 'zh') return ['tw', 'hk', 'mo', 'hant'].includes(region) ? 'zht' : 'zhs';
    if (language === 'id') return 'in';
    return language;
  }

  // Downloads every file with one progress bar over the sizes the build wrote down (a
  // compressed reply's Content-Length is not the size of what arrives).
  async function download(files, onBytes) {
    return Promise.all(files.map(async (file) => {
      const response = await fetch(file.url);
      if (!response.ok) throw new Error(`${file.url}: HTTP ${response.status}`);
      const reader = response.body.getReader();
      const chunks = [];
      let received = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        received += value.length;
        onBytes(value.length);
      }
      const all = new Uint8Array(received);
      let at = 0;
      for (const c of chunks) { all.set(c, at); at += c.length; }
      return all;
    }));
  }

  function fitCanvas() {
    const ratio = canvas.height / canvas.width || (1280 + 100) / DESIGN_WIDTH;
    const scale = Math.min(window.innerWidth, window.innerHeight / ratio);
    canvas.style.width = `${Math.floor(scale)}px`;
    canvas.style.height = `${Math.floor(scale * ratio)}px`;
  }

  // Writes the saves folder to IndexedDB; a refusal (full, private mode) is said once and the
  // copy in memory stays, so the next sync can still save it.
  let syncing = false, syncAgain = false;
  function syncSaves() {
    if (!window.Module || !Module.FS || !Module.savesMounted) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) tell('This browser refused to store your progress (storage full or blocked); it is kept while this page stays open.');
      else Module.lastSync = Date.now();
      if (syncAgain) { syncAgain = false; syncSaves(); }
    });
  }

  let syncTimer = 0;
  function syncSoon() {
    if (!syncTimer) syncTimer = setTimeout(() => { syncTimer = 0; syncSaves(); }, SYNC_AFTER_WRITE_MS);
  }

  // Every change the game makes under the saves folder goes through these three.
  function watchWrites(FS) {
    const touched = (file) => { if (String(file).startsWith(`${SAVES}/`)) syncSoon(); };
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function(...args) {
        const result = original.apply(this, args);
        touched(pathOf(args));
        return result;
      };
    };
    wrap('write', (args) => args[0] && args[0].path);
    wrap('rename', (args) => args[1]);
    wrap('unlink', (args) => args[0]);
  }

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVES);
    try {
      FS.mount(Module.IDBFS, {}, SAVES);
    } catch (e) {
      tell('This browser refused storage: progress will not be kept after this page closes.');
      return;
    }
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) tell('This browser refused storage: progress will not be kept after this page closes.');
      else Module.savesMounted = true;
      watchWrites(FS);
      Module.removeRunDependency('saves');
    });
  }

  function writeFonts(fonts, bytes) {
    fonts.forEach((font, i) => {
      const dir = font.path.slice(0, font.path.lastIndexOf('/'));
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(font.path, bytes[i]);
    });
  }

  // The small fonts of other scripts come after the first frames (a name or a word in another
  // script then shows); the large CJK one only with a language that needs it.
  function fetchOtherFonts(fonts) {
    if (fonts.length === 0) return;
    download(fonts, () => {}).then((bytes) => writeFonts(fonts, bytes)).catch(() => {});
  }

  function watchPage() {
    // Hiding the tab: the game pauses and saves in a frame run now, then the saves are synced.
    const hide = () => {
      if (Module._tess_frame_now) Module._tess_frame_now();
      syncSaves();
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') hide();
    });
    window.addEventListener('pagehide', hide);
    setInterval(syncSaves, SYNC_SECONDS * 1000);
    // The browser's back button is the game's back key; the extra entry keeps the page.
    history.pushState({tessaroo: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({tessaroo: true}, '');
      if (Module._tess_back_key) Module._tess_back_key();
    });
    window.addEventListener('resize', fitCanvas);
  }

  function gameArguments() {
    const args = ['--data-dir', SAVES, '--window-scale', '1'];
    for (const name of ['lang', 'country', 'seed', 'stage']) {
      if (query.get(name)) args.push(`--${name}`, query.get(name));
    }
    for (const flag of ['classic', 'dev', 'versus']) {
      if (query.has(flag)) args.push(`--${flag}`);
    }
    return args.concat(siteArguments(window.tessarooSettings || {}));
  }

  // The servers a deployment sets in its page (window.tessarooSettings, before this script),
  // never from the URL: a link must not send a player to a server of its choosing. versusServers
  // are the versus cluster's websocket URLs (ws:// or wss://); hostLog a file of the page's memory
  // the game writes its host requests to (for tests).
  function siteArguments(settings) {
    const options = {consentServer: '--gdpr-server', crossFeed: '--cross-feed', moreFeed: '--more-feed',
      versusName: '--versus-name', hostLog: '--host-log'};
    const args = [];
    for (const [name, option] of Object.entries(options)) {
      if (typeof settings[name] === 'string' && settings[name]) args.push(option, settings[name]);
    }
    const servers = Array.isArray(settings.versusServers) ? settings.versusServers.filter((s) => typeof s === 'string') : [];
    if (servers.length) args.push('--versus-server', servers.join(','));
    return args;
  }

  async function start() {
    if (!hasWebGL()) {
      fail('This game needs WebGL, which this browser lacks or has turned off.');
      return;
    }
    let manifest;
    try {
      const reply = await fetch('manifest.json', {cache: 'no-store'});
      if (!reply.ok) throw new Error(`manifest.json: HTTP ${reply.status}`);
      manifest = await reply.json();
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Check the connection and reload the page.`);
      return;
    }
    const language = pageLanguage();
    const fontsFor = (lang) => manifest.fonts.filter((f) => f.languages.includes(lang));
    const ownFonts = fontsFor(language);
    const otherFonts = manifest.fonts.filter((f) => !ownFonts.includes(f) && f.lazy);
    const files = [{url: 'tessaroo.wasm'}, {url: 'tessaroo.data'}].concat(ownFonts);
    const total = files.reduce((sum, f) => sum + (manifest.sizes[f.url] || 0), 0) || 1;
    let received = 0;
    Module.timing.requested = performance.now();
    let bytes;
    try {
      bytes = await download(files, (n) => {
        received += n;
        progress.style.width = `${Math.min(100, (100 * received) / total).toFixed(1)}%`;
        statusLine.textContent = `Loading ${(received / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB`;
      });
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Check the connection and reload the page.`);
      return;
    }
    Module.timing.downloaded = performance.now();
    Module.timing.bytes = received;
    statusLine.textContent = 'Starting…';
    Module.wasmBinary = bytes[0];
    Module.getPreloadedPackage = () => bytes[1].buffer;
    Module.preRun.push(mountSaves, () => writeFonts(ownFonts, bytes.slice(2)));
    Module.postRun.push(() => {
      loading.hidden = true;
      fitCanvas();
      watchPage();
      setTimeout(() => fetchOtherFonts(otherFonts), 3000);
    });
    const script = document.createElement('script');
    script.src = 'tessaroo.js';
    script.onerror = () => fail('The game could not be downloaded (tessaroo.js). Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  window.Module = {
    canvas,
    arguments: gameArguments(),
    preRun: [],
    postRun: [],
    timing: {frames: 0, frameMs: [], frameAt: []},
    // Figures for the benchmarks: when the first frame came, and the last frames' times.
    onFrame: (now, ms) => {
      const t = Module.timing;
      if (!t.firstFrame) t.firstFrame = now;
      t.frames += 1;
      t.frameMs.push(ms);
      t.frameAt.push(now);
      if (t.frameMs.length > 600) { t.frameMs.shift(); t.frameAt.shift(); }
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(`The game stopped: ${what}. Reload the page to play again.`),
    onGameEnded: () => { syncSaves(); fail('The game has ended. Reload the page to play again.'); loading.hidden = false; },
  };
  start();
})();
