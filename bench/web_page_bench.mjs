// Figures of the game in the browser, next to the native program on the same machine:
//  - from the page's request to its first frame, against the native launch (a headless run of an
//    empty script) plus the download's time at the loopback rate measured here;
//  - time per frame on one scene (a classic game at rest), drawn unthrottled, browser against native;
//  - the download, compressed (what crossed the wire) and raw, and the tab's memory.
// Needs the web build (scripts/web_build.sh) and the native one (build/).
//   node bench/web_page_bench.mjs [RUNS] [LANG]
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {GameSession, ROOT, SITE} from '../tests/browser/GamePage.mjs';

const RUNS = Number(process.argv[2] || 3);
const LANG = process.argv[3] || 'en';
const QUERY = `lang=${LANG}&country=US&seed=1700000000&classic`;
const NATIVE = path.join(ROOT, 'build/app/tessaroo');
const SCENE_SECONDS = 4;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

function loopbackRate(url) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    http.get(`${url}tessaroo.wasm`, {headers: {'Accept-Encoding': 'br'}}, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => resolve(bytes / (Number(process.hrtime.bigint() - started) / 1e9)));
    }).on('error', reject);
  });
}

async function browserRun(session) {
  const game = await session.open(QUERY);
  await game.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'the classic game');
  await game.page.waitForTimeout(SCENE_SECONDS * 1000);
  const figures = await game.page.evaluate(() => {
    const resources = performance.getEntriesByType('resource');
    return {
      firstFrameMs: Module.timing.firstFrame,
      intervals: Module.timing.frameAt.slice(-121).map((t, i, all) => (i ? t - all[i - 1] : 0)).slice(1),
      // What the first frame waited for (the other languages' fonts come later).
      wire: resources.filter((r) => r.startTime < Module.timing.firstFrame).reduce((s, r) => s + (r.transferSize || 0), 0),
      raw: resources.filter((r) => r.startTime < Module.timing.firstFrame).reduce((s, r) => s + (r.decodedBodySize || 0), 0),
      wasmMemory: Module.HEAPU8.length,
      jsHeap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    };
  });
  await game.close();
  return figures;
}

function nativeLaunchMs(data) {
  const script = path.join(data, 'empty.txt');
  fs.writeFileSync(script, '');
  const started = process.hrtime.bigint();
  const run = spawnSync(NATIVE, ['--headless', '--data-dir', data, '--lang', LANG, '--country', 'US', '--seed', '1700000000',
    '--classic', '--script', script], {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  return Number(process.hrtime.bigint() - started) / 1e6;
}

function nativeFrameMs(data) {
  const script = path.join(data, 'rest.txt');
  const log = path.join(data, 'frames.csv');
  fs.writeFileSync(script, `wait ${SCENE_SECONDS}\n`);
  execFileSync(NATIVE, ['--headless', '--data-dir', data, '--lang', LANG, '--country', 'US', '--seed', '1700000000',
    '--classic', '--script', script, '--frame-log', log], {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
  const rows = fs.readFileSync(log, 'utf8').trim().split('\n').slice(1).map((l) => l.split(','));
  return rows.filter((r) => r[2] === '0').slice(-120).map((r) => Number(r[1]));
}

// Frames as fast as the browser can draw them (no display to wait for), as the native headless
// run draws them: the time per frame then includes the software rasteriser's work in both.
const session = await GameSession.start(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
try {
  const rates = [];
  for (let i = 0; i < 5; i += 1) rates.push(await loopbackRate(session.url));
  const rate = median(rates);
  const runs = [];
  for (let i = 0; i < RUNS; i += 1) runs.push(await browserRun(session));
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-native-'));
  const launches = [];
  for (let i = 0; i < RUNS; i += 1) launches.push(nativeLaunchMs(data));
  const nativeFrames = nativeFrameMs(data);
  fs.rmSync(data, {recursive: true, force: true});

  // The first run downloads; later ones may come from the browser's cache, so sizes are the first's.
  const first = runs[0];
  const downloadMs = (first.wire / rate) * 1000;
  const firstFrame = median(runs.map((r) => r.firstFrameMs));
  const nativeLaunch = median(launches);
  const browserFrame = median(runs.flatMap((r) => r.intervals));
  const nativeFrame = median(nativeFrames);
  const mb = (b) => (b / 1048576).toFixed(2);
  console.log(`site ${SITE}, ${os.cpus().length} cores, load ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`);
  console.log(`loopback rate            ${mb(rate)} MiB/s`);
  console.log(`request to first frame   ${firstFrame.toFixed(0)} ms (runs: ${runs.map((r) => r.firstFrameMs.toFixed(0)).join(', ')})`);
  console.log(`native launch            ${nativeLaunch.toFixed(0)} ms (runs: ${launches.map((l) => l.toFixed(0)).join(', ')})`);
  console.log(`goal: 2 x native + download = ${(2 * nativeLaunch + downloadMs).toFixed(0)} ms (download ${downloadMs.toFixed(0)} ms)`);
  console.log(`frame time, classic game  browser ${browserFrame.toFixed(2)} ms, native ${nativeFrame.toFixed(2)} ms, ratio ${(browserFrame / nativeFrame).toFixed(2)} (goal 1.5)`);
  console.log(`download                 ${mb(first.wire)} MiB compressed, ${mb(first.raw)} MiB raw (goal: under 6 MB compressed)`);
  console.log(`tab memory               wasm ${mb(first.wasmMemory)} MiB, JS heap ${mb(first.jsHeap)} MiB`);
} finally {
  await session.stop();
}
