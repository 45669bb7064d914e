// A browser player against a desktop player through the game service on a three-server NATS
// cluster: the page on the servers' websocket listeners, the desktop program over TCP. They
// meet, both clear lines, every attack arrives on the other side with the same bytes, and both
// screens show the one result the referee gave.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {DesktopPlayer} from './DesktopPlayer.mjs';
import {GameSession} from './GamePage.mjs';
import {NatsCluster} from './NatsCluster.mjs';
import {SceneTree} from './SceneTree.mjs';
import {ServiceCopies} from './ServiceCopies.mjs';

const WIN = 'res/ingame/3multi/win.webp', LOSE = 'res/ingame/3multi/lose.webp', DRAW = 'res/ingame/3multi/draw.webp';
const HOST_LOG = '/tmp/host.log';
// Minutes: a match is 60 s of the referee's clock; only a hang ends the wait.
const MATCH_MS = 300000;

let cluster, service, session;
before(async () => {
  cluster = await NatsCluster.start(3);
  service = await ServiceCopies.start(cluster.natsUrls(), 2);
  session = await GameSession.start();
});
after(async () => {
  if (session) await session.stop();
  if (service) service.stop();
  if (cluster) await cluster.stop();
});

// 1 won, -1 lost, 0 a draw, as the results screen shows it (99: none of them).
function shown(tree) {
  if (tree.visibleCount(DRAW) > 0) return 0;
  const won = tree.visibleCount(WIN), lost = tree.visibleCount(LOSE);
  return won > lost ? 1 : lost > won ? -1 : 99;
}

// Drops pieces, clearing lines where it can, until the results show; `idle` lets the side's
// time pass (the desktop program runs frames only while it is told to).
async function playMatch(side, idle) {
  const until = Date.now() + MATCH_MS;
  let drops = 0;
  while (Date.now() < until) {
    const tree = await side.scene();
    if (tree && tree.has('GameoverPopup')) return tree;
    if (tree && tree.has('GameScene') && !tree.has('MultiStartPopup')) {
      const board = tree.board();
      const drag = tree.tray().map((p) => SceneTree.placement(board, p, true)).find((d) => d);
      if (drag) await side.drag(drag.from, drag.to);
      drops += drag ? 1 : 0;
      if (drops === 8 && side.shot) await side.shot('versus/00_browser_playing.png');
    }
    await idle();
  }
  throw new Error('no results within minutes');
}

const lines = (all, head) => all.filter((l) => l.startsWith(`${head} `));
const strip = (all, head) => all.map((l) => l.slice(head.length));

test('a browser player and a desktop player meet, attack both ways and agree on the result', async () => {
  const desktop = DesktopPlayer.start(['--versus', '--versus-server', cluster.natsUrls().join(','),
    '--versus-name', 'Ana', '--lang', 'en', '--country', 'KR', '--seed', '1700000000']);
  try {
    const browser = await session.open('lang=en&country=US&seed=1700000007&versus',
      {versusServers: cluster.wsUrls(), versusName: 'Bo', hostLog: HOST_LOG});
    const [browserEnd, desktopEnd] = await Promise.all([
      playMatch(browser, () => browser.page.waitForTimeout(300)),
      playMatch(desktop, () => desktop.send('wait 0.3')),
    ]);
    await browser.shot('versus/01_browser_result.png');
    const browserShows = shown(browserEnd), desktopShows = shown(desktopEnd);
    assert.notEqual(browserShows, 99, 'the browser shows a result');
    assert.equal(browserShows, -desktopShows, 'one result, seen from both sides');

    const browserLog = (await browser.page.evaluate((f) => new TextDecoder().decode(Module.FS.readFile(f)), HOST_LOG)).split('\n');
    const desktopLog = desktop.hostLines();
    const browserSent = lines(browserLog, 'MSG_MULTI_DATA'), desktopSent = lines(desktopLog, 'MSG_MULTI_DATA');
    assert.ok(browserSent.length > 0, 'the browser attacked');
    assert.ok(desktopSent.length > 0, 'the desktop attacked');
    assert.deepEqual(strip(lines(desktopLog, 'answer MSG_MULTI_DATA'), 'answer '), browserSent);
    assert.deepEqual(strip(lines(browserLog, 'answer MSG_MULTI_DATA'), 'answer '), desktopSent);
    assert.deepEqual(lines(browserLog, 'answer MSG_MULTI_RESULT'), [`answer MSG_MULTI_RESULT 41 ${browserShows}`]);
    assert.deepEqual(lines(desktopLog, 'answer MSG_MULTI_RESULT'), [`answer MSG_MULTI_RESULT 41 ${desktopShows}`]);
    assert.ok(browserLog.includes('answer MSG_ENEMY_NAME 39 "Ana"'), 'the browser met Ana');
    assert.ok(desktopLog.includes('answer MSG_ENEMY_NAME 39 "Bo"'), 'the desktop met Bo');
    assert.deepEqual(browser.errors, []);
    await browser.close();
  } finally {
    await desktop.stop();
  }
});
