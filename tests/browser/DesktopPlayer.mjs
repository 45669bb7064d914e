// The desktop program headless, driven over a pipe ("--script -") as the native end-to-end
// tests drive it: each line is answered ("ok", "error: ...", "ended"), and "dump" writes the
// scene as the page's probe does. Its own data folder and host log; stopped by PID.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {ROOT} from './GamePage.mjs';
import {SceneTree} from './SceneTree.mjs';

const GAME = process.env.TESS_GAME || path.join(ROOT, 'build/app/tessaroo');
// Minutes: only a hang ends a wait.
const ANSWER_MS = 300000;

export class DesktopPlayer {
  static start(args) {
    const player = new DesktopPlayer();
    player.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-browser-desktop-'));
    player.hostLog = path.join(player.dir, 'host.log');
    player.child = spawn(GAME, ['--headless', '--script', '-', '--data-dir', path.join(player.dir, 'data'),
      '--host-log', player.hostLog, ...args], {stdio: ['pipe', 'pipe', 'inherit']});
    player.answers = [];
    player.waiting = [];
    let pending = '';
    player.child.stdout.on('data', (chunk) => {
      pending += String(chunk);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) player.answer(line);
    });
    player.child.on('exit', () => { while (player.waiting.length) player.waiting.shift()('gone'); });
    return player;
  }

  answer(line) {
    if (this.waiting.length) this.waiting.shift()(line);
  }

  // Sends one line; resolves with its answer ("gone" once the program ended).
  send(line) {
    if (this.child.exitCode !== null) return Promise.resolve('gone');
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer to "${line}"`)), ANSWER_MS);
      this.waiting.push((answer) => { clearTimeout(timer); resolve(answer); });
      this.child.stdin.write(`${line}\n`);
    });
  }

  async scene() {
    const file = path.join(this.dir, 'screen.json');
    if ((await this.send(`dump ${file}`)) !== 'ok') return null;
    return new SceneTree(JSON.parse(fs.readFileSync(file, 'utf8')));
  }

  // design units, as the page's drags
  async drag(from, to) {
    return this.send(`drag ${from[0]} ${from[1]} ${to[0]} ${to[1]} 0.3`);
  }

  hostLines() {
    return fs.existsSync(this.hostLog) ? fs.readFileSync(this.hostLog, 'utf8').split('\n') : [];
  }

  async stop() {
    if (this.child.exitCode === null) {
      this.child.stdin.end();
      const ended = new Promise((r) => this.child.once('exit', r));
      const timer = setTimeout(() => { if (this.child.exitCode === null) process.kill(this.child.pid, 'SIGKILL'); }, 20000);
      await ended;
      clearTimeout(timer);
    }
    fs.rmSync(this.dir, {recursive: true, force: true});
  }
}
