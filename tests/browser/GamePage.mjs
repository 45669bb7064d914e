// The game's page in a real, headless Chromium: the page server and the browser are started on
// loopback by start() and stopped (by PID) by stop(); each open() is a new tab on one profile,
// so IndexedDB lives on across tabs and reloads. Touches are in the game's design units.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {SceneTree} from './SceneTree.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(here, '../..');
export const SITE = process.env.TESS_WEB_SITE || path.join(ROOT, 'build-web/game/site');
export const SHOTS = process.env.TESS_WEB_SHOTS || path.join(ROOT, 'build-web/shots');
const DESIGN_WIDTH = 720, DESIGN_HEIGHT = 1280;
// Minutes: only a hang ends a wait; a loaded two-core machine draws slowly.
const WAIT_MS = 120000;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (set CHROMIUM to its path)');
}

// Starts a loopback server of ours (a Node program that prints "serving URL"); its other output
// lines are kept in `lines`. Stop it with stopProgram (by its PID).
export function startProgram(script, args = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, ...args], {stdio: ['ignore', 'pipe', 'inherit']});
    const lines = [];
    let pending = '';
    child.on('error', reject);
    child.stdout.on('data', (chunk) => {
      pending += String(chunk);
      const parts = pending.split('\n');
      pending = parts.pop();
      for (const line of parts) {
        const match = /^serving (http:\/\/\S+)/.exec(line);
        if (match) resolve({child, url: match[1], lines});
        else lines.push(line);
      }
    });
    child.on('exit', (code) => reject(new Error(`${path.basename(script)} ended (${code})`)));
  });
}

export function stopProgram(program) {
  if (program && program.child.exitCode === null) process.kill(program.child.pid, 'SIGTERM');
}

export class GameSession {
  static async start(extraArgs = []) {
    const session = new GameSession();
    session.server = await startProgram(path.join(ROOT, 'web/serve.mjs'), [SITE, '0']);
    session.url = session.server.url;
    session.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-browser-'));
    // Root may not sandbox; WebGL runs on the software rasteriser.
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    args.push(...extraArgs);
    session.context = await chromium.launchPersistentContext(session.profile, {
      executablePath: findChromium(), headless: true, args, viewport: {width: 540, height: 960}, deviceScaleFactor: 1,
    });
    fs.mkdirSync(SHOTS, {recursive: true});
    return session;
  }

  async stop() {
    if (this.context) await this.context.close();
    stopProgram(this.server);
    fs.rmSync(this.profile, {recursive: true, force: true});
  }

  // A new tab on the page with the query's options and the settings a deployment puts in its
  // page (window.tessarooSettings); resolves once the game draws.
  async open(query = '', settings = null) {
    const page = await this.context.newPage();
    if (settings) await page.addInitScript((s) => { window.tessarooSettings = s; }, settings);
    const game = new GamePage(page);
    await page.goto(`${this.url}?${query}`);
    await game.waitUntil(() => page.evaluate(() => (window.Module && Module.timing.frames > 2) || !!window.tessarooFailure));
    const failure = await page.evaluate(() => window.tessarooFailure || '');
    if (failure) throw new Error(`the page failed: ${failure}`);
    return game;
  }
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(String(e.message || e)));
  }

  async waitUntil(check, what = 'the page', ms = WAIT_MS) {
    const until = Date.now() + ms;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(200);
    }
  }

  async scene() {
    const json = await this.page.evaluate(() => {
      // Until the game runs (a reload starts the page over), there is no scene.
      if (!window.Module || !Module.calledRun || !Module._tess_dump_scene()) return null;
      return new TextDecoder().decode(Module.FS.readFile('/tmp/scene.json'));
    });
    const root = json ? JSON.parse(json) : null;
    return root ? new SceneTree(root) : null;
  }

  // Waits for the scene to satisfy test(tree); returns the tree.
  async waitForScene(test, what) {
    let tree = null;
    await this.waitUntil(async () => {
      tree = await this.scene();
      return tree && test(tree);
    }, what);
    return tree;
  }

  async toPage(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = box.width / DESIGN_WIDTH;
    return [box.x + x * scale, box.y + (DESIGN_HEIGHT - y) * scale];
  }

  async tap(x, y) {
    const [px, py] = await this.toPage(x, y);
    await this.page.mouse.click(px, py, {delay: 60});
    await this.page.waitForTimeout(150);
  }

  async drag(from, to, steps = 16) {
    const [x1, y1] = await this.toPage(...from);
    const [x2, y2] = await this.toPage(...to);
    await this.page.mouse.move(x1, y1);
    await this.page.mouse.down();
    for (let i = 1; i <= steps; i += 1) {
      await this.page.mouse.move(x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
      await this.page.waitForTimeout(25);
    }
    await this.page.waitForTimeout(100);
    await this.page.mouse.up();
  }

  // Drops a tray piece where it fits and waits until the board shows it; returns the scene.
  async dropOnePiece() {
    const tree = await this.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'a game with pieces');
    const board = tree.board();
    const drag = tree.tray().map((p) => SceneTree.placement(board, p)).find((d) => d);
    if (!drag) throw new Error('no tray piece fits the board');
    await this.drag(drag.from, drag.to);
    return this.waitForScene((t) => drag.squares.every((s) => t.board()[s] !== ''), 'the dropped piece on the board');
  }

  // Resolves once the saves folder was written to IndexedDB after this call.
  async waitForSync() {
    const since = await this.page.evaluate(() => Date.now());
    await this.waitUntil(() => this.page.evaluate((t) => (Module.lastSync || 0) > t, since), 'the saves to sync');
  }

  async readSave(name) {
    return this.page.evaluate((file) => {
      try {
        return Array.from(Module.FS.readFile(`/data/${file}`));
      } catch (e) {
        return null;
      }
    }, name);
  }

  async shot(name) {
    const file = path.join(SHOTS, name);
    fs.mkdirSync(path.dirname(file), {recursive: true});
    await this.page.screenshot({path: file});
    return file;
  }

  // Closing the tab: the page hides first (the game saves, the saves folder syncs).
  async close() {
    await this.page.close({runBeforeUnload: true});
  }
}
