// Our pzprv3 files and links against the puzz.link engine itself (the npm
// package pzpr): it opens what we write with the same clues, takes a solved
// board of ours as solved, and we read back what it writes, of our boards
// and of published puzzles.
//   node engine_test.js TESUNA_CLI PUZZLES_FOLDER
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const pzpr = require("pzpr");

const [cli, puzzles] = process.argv.slice(2);
assert.ok(cli && puzzles, "usage: node engine_test.js TESUNA_CLI PUZZLES_FOLDER");
// A missing folder fails rather than skips, so CI cannot pass without them.
assert.ok(fs.existsSync(path.join(puzzles, "janko")), `the published puzzles are not at ${puzzles}`);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "tesuna-pzpr-"));
process.on("exit", () => fs.rmSync(work, { recursive: true, force: true }));

function run(...args) {
  return execFileSync(cli, args, { encoding: "latin1" });
}

function written(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text, "latin1");
  return file;
}

// Every 100th published puzzle, the largest one a book holds, and the
// built-in puzzle.
const janko = fs.readdirSync(path.join(puzzles, "janko")).sort();
const boards = janko.filter((_, i) => i % 100 === 0).map((f) => path.join(puzzles, "janko", f));
boards.push(path.join(puzzles, "large", "book.txt"));
boards.push("--builtin");

// The clues of our puzzle text, read here on their own: a cell is two
// base-62 characters, down sum first, ".." for white.
function ourClues(text) {
  const lines = text.split("\r\n");
  const [rows, cols] = lines[0].trim().split(/\s+/).map(Number);
  const digit = (ch) => "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz".indexOf(ch);
  const cells = [];
  for (let r = 1; r <= rows; ++r) {
    const row = [];
    for (let c = 1; c <= cols; ++c) {
      const pair = lines[r].substr(2 * c - 2, 2);
      row.push(pair[0] === "." ? null : { down: digit(pair[0]), across: digit(pair[1]) });
    }
    cells.push(row);
  }
  return { rows, cols, cells };
}

// The same as the engine holds them: its board is the cells inside the clue
// row and column, which are its "excells".
function engineClues(puzzle) {
  const bd = puzzle.board;
  const sum = (n) => (n > 0 ? n : 0);
  const cells = [];
  for (let r = 0; r <= bd.rows; ++r) {
    const row = [];
    for (let c = 0; c <= bd.cols; ++c) {
      if (r === 0 && c === 0) {
        row.push({ down: 0, across: 0 });
      } else if (r === 0) {
        row.push({ down: sum(bd.getex(2 * c - 1, -1).qnum2), across: 0 });
      } else if (c === 0) {
        row.push({ down: 0, across: sum(bd.getex(-1, 2 * r - 1).qnum) });
      } else {
        const cell = bd.getc(2 * c - 1, 2 * r - 1);
        row.push(cell.ques === 51 ? { down: sum(cell.qnum2), across: sum(cell.qnum) } : null);
      }
    }
    cells.push(row);
  }
  return { rows: bd.rows + 1, cols: bd.cols + 1, cells };
}

function opened(text) {
  const puzzle = new pzpr.Puzzle();
  puzzle.open(text);
  assert.equal(puzzle.pid, "kakuro");
  return puzzle;
}

function solved(board) {
  const out = path.join(work, "solved.txt");
  assert.equal(run("solve", "--write", out, board).trim(), "solutions 1");
  return out;
}

test("the engine opens our files with the same clues", () => {
  for (const board of boards) {
    const puzzle = opened(run("write", "--pzprv3", board));
    assert.deepEqual(engineClues(puzzle), ourClues(run("write", board)), board);
  }
});

test("the engine takes a solved board of ours as solved, and only then", () => {
  for (const board of [boards[0], boards[3], "--builtin"]) {
    const answers = run("write", "--pzprv3", solved(board));
    assert.equal(opened(answers).check(true).complete, true, board);
    // One answer taken away: the check is not one that passes anything.
    const lines = answers.split("\n");
    const first = 4 + Number(lines[2]) + 1;
    const at = lines.findIndex((line, i) => i >= first && /[1-9]/.test(line));
    lines[at] = lines[at].replace(/[1-9]/, ".");
    const oneLess = lines.join("\n");
    assert.equal(opened(oneLess).check(true).complete, false, board);
  }
});

test("we read back what the engine writes of our boards", () => {
  for (const board of boards) {
    const file = written("engine.txt", opened(run("write", "--pzprv3", board)).getFileData());
    assert.equal(run("write", file), run("write", board), board);
  }
  // With its answers: a position that completes the board.
  const file = written("answers.txt", opened(run("write", "--pzprv3", solved("--builtin"))).getFileData());
  assert.equal(run("replay", file), "moves 509\nsolved 248/248\n");
});

test("we read the engine's files of published puzzles it opened from their links", () => {
  for (const board of boards.slice(0, -1)) {
    const puzzle = opened(run("url", board).trim());
    const file = written("published.txt", puzzle.getFileData());
    assert.equal(run("write", file), run("write", board), board);
    // The engine's own address of it, too.
    assert.equal(run("from-url", puzzle.getURL(), "-"), run("write", board), board);
  }
});

test("a link holding the engine's whole file reads with its answers", () => {
  // As the engine makes such a link: each line escaped, joined by '/'.
  const file = opened(run("write", "--pzprv3", solved(boards[1]))).getFileData();
  const link = "https://puzz.link/p?" + file.split("\n").map(encodeURIComponent).join("/");
  const position = written("linked.txt", run("from-url", link, "-"));
  const replay = run("replay", position).split("\n");
  const [done, all] = replay[1].replace("solved ", "").split("/");
  assert.equal(done, all);
  assert.equal(run("write", position), run("write", boards[1]));
});
