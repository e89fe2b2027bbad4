// What every browser test file sets up the same way: the folder of pages page_fixtures wrote
// (QMAKER_PAGES), one headless Chromium for the file (QMAKER_CHROMIUM), a scratch folder, and the
// list of problems (script errors and the like) that must be empty when the file is done.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const pages = process.env.QMAKER_PAGES;
assert.ok(pages, 'QMAKER_PAGES must name the folder of written pages');

export const fileUrl = (file) =>
  pathToFileURL(path.isAbsolute(file) ? file : path.join(pages, file)).href;

// The browser and the scratch folder exist from the file's first test to its last; `problems`
// is checked after them with `says` as the message.
export function useBrowser(name, says) {
  const session = { browser: null, work: null, problems: [] };
  before(async () => {
    session.work = mkdtempSync(path.join(tmpdir(), `qmaker-${name}-`));
    session.browser = await chromium.launch({
      executablePath: process.env.QMAKER_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    });
  });
  after(async () => {
    await session.browser?.close();
    if (session.work) rmSync(session.work, { recursive: true, force: true });
    assert.deepEqual(session.problems, [], says);
  });
  return session;
}
