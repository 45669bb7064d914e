// The game's HTTP client over the browser's fetch, through the consent check a first launch
// makes when the country is unknown: only a whole, readable "N" within the size cap spares the
// player the consent screen; a failed, cut, stalled, oversized or garbled reply asks for
// consent (never "no consent needed" on a guess), the game runs on, and what the player then
// agrees to is kept.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {GameSession, startProgram, stopProgram} from './GamePage.mjs';

const PLAYER = 'lang=en&country=null&seed=1700000000';
const CASES = [
  {reply: 'no', consent: false},
  {reply: 'yes', consent: true},
  {reply: 'error', consent: true},
  {reply: 'garbled', consent: true},
  {reply: 'oversized', consent: true},
  {reply: 'cut', consent: true},
  {reply: 'stall', consent: true},
];

let replies;
before(async () => { replies = await startProgram(path.join(import.meta.dirname, 'reply_server.mjs')); });
after(() => stopProgram(replies));

const decided = (t) => t.has('GDPRScene') || t.has('GDPRPopup') || (t.has('GameScene') && t.tray().length > 0);
const asksConsent = (t) => t.has('GDPRScene') || t.has('GDPRPopup');

for (const {reply, consent} of CASES) {
  test(`consent check answered "${reply}": ${consent ? 'consent is asked' : 'the lesson opens'}`, async () => {
    const session = await GameSession.start();
    try {
      const game = await session.open(PLAYER, {consentServer: `${replies.url}${reply}`});
      const tree = await game.waitForScene(decided, 'the consent check to decide');
      await game.shot(`http/${reply}.png`);
      assert.ok(replies.lines.some((l) => JSON.parse(l).reply === reply && JSON.parse(l).method === 'POST'),
        'the check reached the server');
      assert.equal(asksConsent(tree), consent);
      // The game draws on after the reply, whatever it was.
      const frames = await game.page.evaluate(() => Module.timing.frames);
      await game.waitUntil(() => game.page.evaluate((n) => Module.timing.frames > n + 30, frames), 'frames after the reply');
      assert.deepEqual(game.errors.filter((e) => !/Failed to load resource|ERR_/.test(e)), []);
      if (reply === 'oversized') await agreedConsentIsKept(session, game);
      else await game.close();
    } finally {
      await session.stop();
    }
  });
}

// After a hostile reply the player agrees; the next tab opens the map without asking again.
async function agreedConsentIsKept(session, game) {
  await game.page.waitForTimeout(1500);
  await game.tap(360, 435);
  await game.waitForScene((t) => t.has('GameScene') && t.tray().length > 0, 'the lesson after agreeing');
  await game.waitForSync();
  await game.close();
  const again = await session.open(PLAYER, {consentServer: `${replies.url}oversized`});
  const tree = await again.waitForScene((t) => asksConsent(t) || t.has('StageSelectUI'), 'the second launch');
  assert.ok(!asksConsent(tree), 'the agreement was kept');
  await again.close();
}
