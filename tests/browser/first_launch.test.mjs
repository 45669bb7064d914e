// A new player in the browser: consent, the intro and the first lesson's guided drop clearing
// its rows; then a reload keeps that progress (the map opens after the intro, not the lesson).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {GameSession} from './GamePage.mjs';

let session;
before(async () => { session = await GameSession.start(); });
after(async () => { await session.stop(); });

test('first launch: consent, intro, the first lesson cleared', async () => {
  const game = await session.open('lang=en&country=DE&seed=1700000000');
  await game.waitForScene((t) => t.has('GDPRScene') || t.has('GDPRPopup'), 'the consent screen');
  await game.shot('first/01_consent.png');
  await game.page.waitForTimeout(1500);
  await game.tap(360, 435);
  const stage = await game.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'the first lesson');
  await game.shot('first/02_lesson.png');
  const before = stage.board();
  for (let col = 0; col < 8; col += 1) {
    assert.equal(before[col * 8 + 3] === '', col < 2, `row 3, col ${col} before the drop`);
    assert.equal(before[col * 8 + 4] === '', col < 2, `row 4, col ${col} before the drop`);
  }
  await game.page.waitForTimeout(1500);
  await game.drag([140, 130], [113, 358]);
  const cleared = await game.waitForScene((t) => t.board().every((s) => s === '') && t.numberAt(335, 1085) > 0,
    'the rows to clear and the score to count');
  await game.shot('first/03_cleared.png');
  assert.ok(cleared.numberAt(335, 1085) > 0);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a reload keeps the progress: the map opens, stage 1 open and 2 locked', async () => {
  const game = await session.open('lang=en&country=DE&seed=1700000000');
  const map = await game.waitForScene((t) => t.has('StageSelectUI'), 'the map');
  await game.page.waitForTimeout(1000);
  await game.shot('first/04_map_after_reload.png');
  assert.ok(!map.has('GDPRScene'), 'consent is not asked again');
  assert.equal(map.visibleCount('res/main_menu/stage_lock.webp'), 39);
  await game.page.reload();
  await game.waitForScene((t) => t.has('StageSelectUI'), 'the map after a second reload');
  assert.deepEqual(game.errors, []);
  await game.close();
});
