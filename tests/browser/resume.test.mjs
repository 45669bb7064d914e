// Games left when the tab closes come back: a classic game resumes with the same board and
// tray, and a stage game's suspended file is there, unchanged, in the next tab.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {GameSession} from './GamePage.mjs';

const PLAYER = 'lang=en&country=US&seed=1700000000';
let session;
before(async () => { session = await GameSession.start(); });
after(async () => { await session.stop(); });

test('a classic game resumes after the tab is closed', async () => {
  const first = await session.open(`${PLAYER}&classic`);
  const played = await first.dropOnePiece();
  await first.waitForSync();
  await first.shot('resume/01_classic_left.png');
  const board = played.board();
  assert.ok(board.some((s) => s !== ''), 'the drop shows');
  await first.close();

  const again = await session.open(`${PLAYER}&classic`);
  const resumed = await again.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'the resumed game');
  await again.shot('resume/02_classic_resumed.png');
  assert.deepEqual(resumed.board(), board);
  assert.deepEqual(resumed.tray().map((p) => p.offsets), played.tray().map((p) => p.offsets));
  assert.deepEqual([...first.errors, ...again.errors], []);
  await again.close();
});

test('a stage game left in a closed tab is kept', async () => {
  const first = await session.open(`${PLAYER}&stage=2`);
  await first.dropOnePiece();
  await first.waitForSync();
  await first.shot('resume/03_stage_left.png');
  const saved = await first.readSave('tempstage.dat');
  assert.ok(saved && saved.length > 0, 'the stage game is suspended');
  await first.close();

  const again = await session.open(PLAYER);
  await again.waitForScene((t) => t.has('StageSelectUI') || t.has('IntroScene'), 'the game to start');
  assert.deepEqual(await again.readSave('tempstage.dat'), saved);
  assert.deepEqual([...first.errors, ...again.errors], []);
  await again.close();
});
