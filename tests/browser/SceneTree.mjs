// Queries over the game's scene dump (the same JSON the desktop's "dump" writes), as the native
// end-to-end tests ask them: classes present, the number shown near a place, the board, the tray.
const SQUARE = 82;
const BOARD_IMAGE = 'res/board/board.webp';
const BOARD_X = 31, BOARD_Y = 230, LIFT = 200;

function visit(node, f) {
  f(node);
  for (const child of node.children || []) visit(child, f);
}

function squareImage(cell) {
  for (const child of cell.children || []) {
    const image = child.image || '';
    if (child.visible && image.startsWith('res/block/') && child.name !== 'tutorialGuide') return image;
  }
  return '';
}

export class SceneTree {
  constructor(root) {
    this.root = root;
  }

  findAll(className) {
    const out = [];
    visit(this.root, (n) => { if (n.class === className) out.push(n); });
    return out;
  }

  has(className) {
    return this.findAll(className).length > 0;
  }

  visibleCount(image) {
    let count = 0;
    visit(this.root, (n) => { if (n.image === image && n.visible) count += 1; });
    return count;
  }

  // The value of the SpriteNumber nearest the design point (within 60 units), or -1.
  numberAt(x, y) {
    let best = -1, bestDistance = 60;
    for (const n of this.findAll('SpriteNumber')) {
      const d = Math.hypot(n.world[0] - x, n.world[1] - y);
      if (d < bestDistance) {
        bestDistance = d;
        best = SceneTree.digits(n);
      }
    }
    return best;
  }

  static digits(numberNode) {
    const found = [];
    for (const child of numberNode.children || []) {
      const match = /(\d)\.webp$/.exec(child.image || '');
      if (match) found.push([child.world[0], Number(match[1])]);
    }
    if (found.length === 0) return -1;
    found.sort((a, b) => a[0] - b[0]);
    return Number(found.map((f) => f[1]).join(''));
  }

  // The 64 squares (col * 8 + row), each the piece image it shows or ''.
  board() {
    const squares = new Array(64).fill('');
    visit(this.root, (n) => {
      if (n.image !== BOARD_IMAGE) return;
      for (const cell of n.children || []) {
        if (cell.class !== 'Cell') continue;
        const col = Math.round((cell.position[0] - SQUARE / 2) / SQUARE);
        const row = Math.round((cell.position[1] - SQUARE / 2) / SQUARE);
        if (col >= 0 && col < 8 && row >= 0 && row < 8) squares[col * 8 + row] = squareImage(cell);
      }
    });
    return squares;
  }

  // The tray's pieces: slot, where to pick it up, and its squares' offsets from the first one.
  tray() {
    const scene = this.findAll('GameScene')[0];
    if (!scene) return [];
    const pieces = [];
    let slot = 0;
    for (const block of scene.children || []) {
      if (block.class !== 'Block' || slot > 2) continue;
      const cells = (block.children || []).filter((c) => c.class === 'Cell' && squareImage(c));
      if (cells.length > 0) {
        const [ax, ay] = cells[0].position;
        pieces.push({slot, homeX: 140 + 220 * slot, homeY: 130, anchorX: ax, anchorY: ay,
          offsets: cells.map((c) => [Math.round((c.position[0] - ax) / SQUARE), Math.round((c.position[1] - ay) / SQUARE)])});
      }
      slot += 1;
    }
    return pieces;
  }

  // A drag (design units) that drops the piece with its first square on (col, row), or null when
  // it fits nowhere; places that clear no line come first, so the board stays readable, unless
  // `clearing` asks for lines (a versus player attacks with them).
  static placement(board, piece, clearing = false) {
    const filled = board.map((s) => s !== '');
    const fits = (col, row) => piece.offsets.every(([dx, dy]) => {
      const c = col + dx, r = row + dy;
      return c >= 0 && c < 8 && r >= 0 && r < 8 && !filled[c * 8 + r];
    });
    let any = null;
    for (let col = 0; col < 8; col += 1) {
      for (let row = 0; row < 8; row += 1) {
        if (!fits(col, row)) continue;
        const at = {col, row, squares: piece.offsets.map(([dx, dy]) => (col + dx) * 8 + row + dy)};
        if (SceneTree.clearsLine(filled, at.squares) === clearing) return SceneTree.dragFor(piece, at);
        any = any || SceneTree.dragFor(piece, at);
      }
    }
    return any;
  }

  static clearsLine(filled, squares) {
    const next = filled.slice();
    for (const s of squares) next[s] = true;
    for (let i = 0; i < 8; i += 1) {
      let column = true, row = true;
      for (let j = 0; j < 8; j += 1) {
        column = column && next[i * 8 + j];
        row = row && next[j * 8 + i];
      }
      if (column || row) return true;
    }
    return false;
  }

  static dragFor(piece, at) {
    const targetX = BOARD_X + SQUARE / 2 + SQUARE * at.col;
    const targetY = BOARD_Y + SQUARE / 2 + SQUARE * at.row;
    return {from: [piece.homeX, piece.homeY], to: [targetX - piece.anchorX, targetY - LIFT - piece.anchorY], squares: at.squares};
  }
}
