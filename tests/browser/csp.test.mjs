// The modern block and page on a host that sends a strict Content-Security-Policy: no inline
// script or style but those the policy allows by hash, or none at all but the site's own files.
// A small server of the test's own sends the header; Chromium must compute the quote and report
// no violation of the policy.
//
// QMAKER_PAGES names the folder of pages written by page_fixtures (with csp.txt, the lines that
// `qmaker --csp` prints), QMAKER_CHROMIUM the browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

const pages = process.env.QMAKER_PAGES;
const executablePath = process.env.QMAKER_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pages, 'QMAKER_PAGES must name the folder of written pages');

const read = (file) => readFileSync(path.join(pages, file), 'latin1');

// "script-src 'sha256-...' ...\nstyle-src ...\n" as { 'script-src': "'sha256-...' ...", ... }
const sources = Object.fromEntries(readFileSync(path.join(pages, 'csp.txt'), 'utf8').trim()
  .split('\n').map((line) => [line.slice(0, line.indexOf(' ')), line.slice(line.indexOf(' ') + 1)]));

const strict = `default-src 'none'; script-src 'self' ${sources['script-src']}; ` +
  `style-src 'self' ${sources['style-src']}`;
const selfOnly = "default-src 'none'; script-src 'self'; style-src 'self'";

// A page of the owner's site: its own style from its own file, the blocks pasted in.
const hostPage = (blocks) => '<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n' +
  '<title>Host</title>\n<link rel="stylesheet" href="/host.css">\n</head>\n<body>\n' +
  '<h1>Host</h1>\n' + blocks.join('<p>between</p>\n') + '</body>\n</html>\n';

// What the server answers: path -> [content type, body as latin1 bytes, policy].
const routes = new Map();
let server;
let origin;
let browser;

const type = (file) => ({ '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css' })[path.extname(file)];

function serve(route, body, policy) {
  routes.set(route, [type(route), body, policy]);
}

before(async () => {
  serve('/host.css', 'body { font-size: 15px; }\n');
  for (const file of ['files-shared', 'files-rules']) {
    serve(`/${file}.html`, read(`${file}.html`), selfOnly);
    serve(`/${file}.js`, read(`${file}.js`));
    serve(`/${file}.css`, read(`${file}.css`));
  }
  serve('/host-strict.html', hostPage([read('embed-shared.html'), read('embed-rules.html')]), strict);
  serve('/modern-rules.html', read('modern-rules.html'), strict);
  serve('/modern-sample.html', read('modern-sample.html'), strict);
  // The control: the same host page with a policy that lists none of the block's hashes.
  serve('/host-unlisted.html', hostPage([read('embed-shared.html')]), selfOnly);

  server = createServer((request, response) => {
    const route = routes.get(new URL(request.url, 'http://localhost').pathname);
    if (!route) {
      response.writeHead(404).end();
      return;
    }
    const [contentType, body, policy] = route;
    response.writeHead(200, {
      'Content-Type': contentType,
      ...(policy ? { 'Content-Security-Policy': policy } : {}),
    });
    response.end(Buffer.from(body, 'latin1'));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
});

// Opens a served page, collecting what Chromium says about the policy: the violation events the
// document fires, console errors and script errors.
async function open(route) {
  const context = await browser.newContext();
  // Set up by the test through the browser's own channel, which the page's policy does not govern.
  await context.addInitScript(() => {
    window.qmakerTestViolations = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      window.qmakerTestViolations.push(`${e.violatedDirective} ${e.blockedURI} ${e.sample}`));
  });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
  await page.goto(origin + route);
  page.problems = async () =>
    [...problems, ...(await page.evaluate(() => window.qmakerTestViolations))];
  page.done = () => context.close();
  return page;
}

const totalsOf = (block) => block.locator('tfoot td').allTextContents();

// A page's scripts keep their Japanese text as UTF-8, a block's have it in ASCII escapes.
test('the policy lists a page\'s and a block\'s script source per kind of sheet and one per style', () => {
  assert.match(sources['script-src'], /^'sha256-[A-Za-z0-9+/]{43}='( 'sha256-[A-Za-z0-9+/]{43}='){3}$/);
  assert.match(sources['style-src'], /^'sha256-[A-Za-z0-9+/]{43}=' 'sha256-[A-Za-z0-9+/]{43}='$/);
});

test('blocks with and without price rules compute under the hashes alone', async () => {
  const page = await open('/host-strict.html');
  const blocks = page.locator('.qmaker-estimate');
  assert.equal(await blocks.count(), 2);
  const shared = blocks.nth(0);
  await shared.locator('input[data-i="0"]').fill('3');
  assert.deepEqual(await totalsOf(shared), ['1,160.00円', '116.00円', '1,276.00円']);
  // The rules: a conditional line hidden until its choice, the minimum charge, the base fee.
  const rules = blocks.nth(1);
  assert.deepEqual(await totalsOf(rules), ['20,000円', '2,000円', '22,000円']);
  assert.ok(!(await rules.locator('.r').nth(1).isVisible()));
  await rules.locator('.r').nth(0).locator('select').selectOption({ index: 3 });
  assert.ok(await rules.locator('.r').nth(1).isVisible());
  assert.equal(await rules.locator('.s').textContent(), '「ロゴ制作」を表示しました');
  // The block's own style applies: the element's frame and the 44 px controls.
  assert.deepEqual(await shared.evaluate((b) => getComputedStyle(b).borderTopLeftRadius), '8px');
  await page.emulateMedia({ media: 'print' });
  assert.ok(!(await shared.locator('select').first().isVisible()), 'the form stays off paper');
  assert.deepEqual(await page.problems(), []);
  await page.done();
});

test('a link restores both blocks\' quotes under the hashes alone', async () => {
  const page = await open('/host-strict.html');
  const blocks = page.locator('.qmaker-estimate');
  await blocks.nth(0).locator('input[data-i="0"]').fill('3');
  await blocks.nth(1).locator('.r').nth(0).locator('select').selectOption({ index: 3 });
  // The address once the page has written the changes at hand into it.
  const link = new URL(await page.evaluate(() =>
    new Promise((resolve) => setTimeout(resolve)).then(() => location.href)));
  assert.match(link.hash, /^#q1=1\.[^&]+&q2=1\.[^&]+$/);
  await page.done();
  const again = await open(link.pathname + link.hash);
  const restored = again.locator('.qmaker-estimate');
  assert.deepEqual(await totalsOf(restored.nth(0)), ['1,160.00円', '116.00円', '1,276.00円']);
  assert.ok(await restored.nth(1).locator('.r').nth(1).isVisible());
  assert.deepEqual(await again.problems(), []);
  await again.done();
});

test('見積書を印刷 under the hashes alone: the block\'s quote is all that prints', async () => {
  const page = await open('/host-strict.html');
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  const [shared, rules] = [0, 1].map((k) => page.locator('.qmaker-estimate').nth(k));
  await rules.getByRole('button', { name: '見積書を印刷' }).click();
  assert.equal(await page.evaluate(() => window.printed), true);
  await page.emulateMedia({ media: 'print' });
  const sheet = rules.locator('.qmaker-quote');
  assert.ok(await sheet.isVisible());
  assert.match(await sheet.innerText(), /御見積書[^]*基本料金[^]*合計（税込）\s*22,000円/);
  assert.ok(!(await shared.locator('table').isVisible()), 'the other block stays off paper');
  assert.ok(!(await rules.locator('.o').isVisible()), 'so does the screen quote');
  assert.deepEqual(await page.problems(), []);
  await page.done();
});

test('the full modern page computes under the same policy', async (t) => {
  for (const [route, expect] of [['/modern-sample.html', ['30,000円', '3,000円', '33,000円']],
    ['/modern-rules.html', ['20,000円', '2,000円', '22,000円']]]) {
    await t.test(route, async () => {
      const page = await open(route);
      assert.deepEqual(await totalsOf(page.locator('.qmaker-estimate')), expect);
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
        'rgb(255, 255, 240)', 'the page\'s own style applies');
      assert.deepEqual(await page.problems(), []);
      await page.done();
    });
  }
});

test('a page with its script and style as files computes where only the site\'s own files run',
  async (t) => {
    for (const [route, fields, expect] of [
      ['/files-shared.html', { 0: '3' }, ['1,160.00円', '116.00円', '1,276.00円']],
      // 12 pages at 10% off, 5% off the order: (86,400 + 48,600 + 5,000) × 0.95
      ['/files-rules.html', { 2: '12' }, ['133,000円', '13,300円', '146,300円']],
    ]) {
      await t.test(route, async () => {
        const page = await open(route);
        const block = page.locator('.qmaker-estimate');
        for (const [k, value] of Object.entries(fields)) {
          await block.locator(`input[data-i="${k}"]`).fill(value);
        }
        assert.deepEqual(await totalsOf(block), expect);
        // The style file reaches the block, and the page's own style with it.
        assert.equal(await block.evaluate((b) => getComputedStyle(b).borderTopLeftRadius), '8px');
        assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
          'rgb(255, 255, 240)');
        assert.equal(await page.locator('script:not([src]):not([type])').count(), 0);
        assert.deepEqual(await page.problems(), []);
        await page.done();
      });
    }
  });

// The control that shows the test would see a fault: a policy without the hashes stops the block,
// and Chromium says so.
test('without the hashes the block is stopped, and the test sees the violation', async () => {
  const page = await open('/host-unlisted.html');
  await page.locator('input[data-i="0"]').fill('3');
  assert.deepEqual(await totalsOf(page.locator('.qmaker-estimate')), ['', '', '']);
  const problems = await page.problems();
  assert.ok(problems.some((p) => p.startsWith('script-src')), problems.join('\n'));
  assert.ok(problems.some((p) => p.startsWith('style-src')), problems.join('\n'));
  await page.done();
});
