// Every screen in two languages (English, and Korean with its terms agreement), one new tab per
// screen as a player would reach it, each shot kept for review; no page shows a console error.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {GameSession} from './GamePage.mjs';

const SEED = 'seed=1700000000&country=US';

// [name, a new tab's query (null: go on in the tab before), steps before the shot, the class
// the screen shows, whether the back key closes it again]
const SCREENS = [
  ['attendance', '', async (g) => { await g.page.waitForTimeout(3500); }, 'AttendancePopup', false],
  ['map', null, async (g) => { await g.tap(360, 385); }, 'StageSelectUI', false],
  ['settings', null, async (g) => { await g.tap(670, 1080); }, 'SettingPopup', true],
  ['shop', null, async (g) => { await g.tap(150, 985); }, 'ShopPopup', true],
  ['quit', null, async (g) => { await g.page.keyboard.press('Escape'); }, 'QuitPopup', true],
  ['versus', null, async (g) => { await g.tap(570, 60); }, 'VersusSearching', false],
  ['stage', 'stage=2', async () => {}, 'GameScene', false],
  ['pause', null, async (g) => { await g.tap(660, 1085); }, 'PausePopup', false],
  ['classic', 'classic', async () => {}, 'GameScene', false],
  ['developer', 'dev', async () => {}, 'DevScene', false],
];

const POPUPS = ['SettingPopup', 'ShopPopup', 'QuitPopup', 'AttendancePopup'];

async function firstLaunch(session, lang) {
  const game = await session.open(`lang=${lang}&${SEED}`);
  if (lang === 'ko') {
    await game.waitForScene((t) => t.has('AgreeScene'), 'the terms');
    await game.page.waitForTimeout(1000);
    await game.shot(`screens/${lang}/00_terms.png`);
    await game.tap(280, 692);
    await game.page.waitForTimeout(500);
    await game.tap(280, 50);
  }
  await game.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'the first lesson');
  await game.page.waitForTimeout(1500);
  await game.shot(`screens/${lang}/01_lesson.png`);
  await game.drag([140, 130], [113, 358]);
  await game.waitForScene((t) => t.board().every((s) => s === ''), 'the lesson cleared');
  await game.waitForSync();
  return game;
}

for (const lang of ['en', 'ko']) {
  test(`every screen in ${lang}`, async () => {
    const session = await GameSession.start();
    try {
      const errors = [];
      const launch = await firstLaunch(session, lang);
      errors.push(...launch.errors);
      await launch.close();
      let game = null;
      for (const [index, [name, query, steps, shows, backCloses]] of SCREENS.entries()) {
        if (query !== null) {
          if (game) { errors.push(...game.errors); await game.close(); }
          game = await session.open(`lang=${lang}&${SEED}${query ? `&${query}` : ''}`);
          await game.page.waitForTimeout(1500);
        }
        await steps(game);
        await game.waitForScene((t) => t.has(shows), `${name} (${shows})`);
        await game.page.waitForTimeout(1200);
        await game.shot(`screens/${lang}/${String(index + 2).padStart(2, '0')}_${name}.png`);
        if (backCloses) {
          await game.page.keyboard.press('Escape');
          await game.waitForScene((t) => t.has('StageSelectUI') && !POPUPS.some((p) => t.has(p)), `${name} closed`);
          await game.page.waitForTimeout(800);
        }
      }
      const previous = game;
      errors.push(...previous.errors);
      assert.deepEqual(errors, []);
    } finally {
      await session.stop();
    }
  });
}
