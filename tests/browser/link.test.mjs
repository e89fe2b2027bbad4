// The quote kept in the page's address: a link restores every choice and quantity before the
// quote first shows, a link from a changed sheet or a hostile one restores nothing and runs
// nothing, two blocks on a host page keep two quotes beside the host's own fragment, the copy and
// share buttons, and the event that tells the host page of each new quote.
//
// QMAKER_PAGES names the folder of pages written by page_fixtures, QMAKER_CHROMIUM the session.browser.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import { fileUrl, pages, useBrowser } from './harness.mjs';

const session = useBrowser('link', 'no page raised a script error or a dialog');

// Before any script of the page: every text the quote's totals are ever given, every event the
// blocks send, and whatever a hostile fragment might manage to run.
function watch() {
  window.seenTotals = [];
  window.quotes = [];
  new MutationObserver((records) => {
    for (const r of records) {
      if (r.target.matches?.('tfoot td')) window.seenTotals.push(...[...r.addedNodes].map((n) => n.data));
    }
  }).observe(document, { childList: true, subtree: true });
  document.addEventListener('qmaker:quote', (e) => window.quotes.push({
    block: [...document.querySelectorAll('.qmaker-estimate')].indexOf(e.target),
    total: e.detail.total,
    rows: e.detail.rows,
  }));
}

async function open(url, options = {}, init = []) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  for (const script of [watch, ...init]) await page.addInitScript(script);
  page.on('pageerror', (error) => session.problems.push(`${url}: ${error.message}`));
  page.on('dialog', (dialog) => {
    session.problems.push(`${url}: a dialog "${dialog.message()}"`);
    dialog.dismiss();
  });
  await page.goto(url.includes(':') ? url : fileUrl(url));
  page.done = () => context.close();
  return page;
}

const blockOf = (page, b) => page.locator('.qmaker-estimate').nth(b);

async function choose(page, { selects = {}, fields = {} }, b = 0) {
  const block = blockOf(page, b);
  for (const [k, index] of Object.entries(selects)) {
    await block.locator('.r').nth(Number(k)).locator('select').selectOption({ index });
  }
  for (const [k, value] of Object.entries(fields)) {
    await block.locator(`input[data-i="${k}"]`).fill(value);
  }
}

// What a visitor has put together in block b: the quote's rows, the choices, the quantities,
// and which lines show.
const state = (page, b = 0) => blockOf(page, b).evaluate((block) => ({
  quote: [...block.querySelectorAll('tbody tr, tfoot tr')].map((r) => [...r.cells].map((c) => c.textContent)),
  controls: [...block.querySelectorAll('.f select, .f input')].map((e) => (e.options ? e.selectedIndex : e.value)),
  shown: [...block.querySelectorAll('.r')].map((r) => !r.hidden),
}));
// The address once the page has written the changes at hand into it.
const href = (page) => page.evaluate(() =>
  new Promise((resolve) => setTimeout(resolve)).then(() => location.href));
const lost = '見積り内容が変わったため、リンクの選択は復元できませんでした';

const roundTrips = [
  { name: 'shared quantity, one choice, a line without choices', file: 'modern-shared.html',
    selects: { 0: 2, 2: 1 }, fields: { 0: '3', 4: '7' } },
  { name: 'two decimals', file: 'modern-noisy.html', selects: { 2: 1 }, fields: { 2: '99999' } },
  { name: 'the example sheet', file: 'modern-sample.html',
    selects: { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 }, fields: { 1: '3', 4: '12' } },
  { name: 'conditional lines shown, quantity and order discounts', file: 'modern-rules.html',
    selects: { 0: 3, 1: 1, 2: 1 }, fields: { 2: '30', 4: '2' } },
  { name: 'conditional lines hidden again, their fields keeping a value', file: 'modern-rules.html',
    selects: { 0: 3, 1: 1 }, fields: { 2: '12', 4: '5' }, then: { selects: { 1: 0 } } },
  { name: 'script and style in files beside the page', file: 'files-rules.html',
    selects: { 0: 2, 1: 0 }, fields: { 2: '50' } },
];

test('a link brings the same quote back, restored before the quote first shows', async (t) => {
  for (const c of roundTrips) {
    await t.test(c.name, async () => {
      const page = await open(c.file);
      assert.equal(new URL(await href(page)).hash, '', 'an untouched page keeps its address');
      await choose(page, c);
      if (c.then) await choose(page, c.then);
      const made = await state(page);
      const link = await href(page);
      // A few characters a value: version, check, then the values.
      assert.match(new URL(link).hash, /^#q1=1\.[0-9a-z]{1,7}(\.[0-9a-z]{1,4})+$/);
      assert.ok(new URL(link).hash.length <= 16 + 5 * made.controls.length);
      await page.done();

      const again = await open(link);
      assert.deepEqual(await state(again), made);
      assert.equal(await href(again), link);
      assert.ok(!(await again.locator('.ll').isVisible()));
      // The totals were only ever given their restored values (by the first update, and again
      // as the page shows).
      const totals = made.quote.filter((r) => r.length === 2).map((r) => r[1]);
      const seen = await again.evaluate(() => window.seenTotals);
      assert.ok(seen.length >= totals.length);
      assert.deepEqual(seen, seen.map((_, k) => totals[k % totals.length]));
      assert.deepEqual(await again.evaluate(() => window.quotes), [], 'opening is no change');
      await again.done();
    });
  }
});

test('a link opened in the tab that shows the page already brings its quote', async () => {
  const c = roundTrips[3];
  const page = await open(c.file);
  await choose(page, c);
  const made = await state(page);
  const link = await href(page);
  await page.done();
  const again = await open(c.file);
  await again.evaluate((hash) => { location.hash = hash; }, new URL(link).hash);
  await again.waitForFunction(() => window.quotes.length > 0);
  assert.deepEqual(await state(again), made);
  assert.equal((await again.evaluate(() => window.quotes)).length, 1);
  await again.done();
});

test('a link from a changed sheet, or a damaged or hostile one, restores nothing and says so',
  async (t) => {
    const fresh = await open('modern-shared.html');
    const untouched = await state(fresh);
    const elements = await fresh.evaluate(() => document.querySelectorAll('*').length);
    await choose(fresh, roundTrips[0]);
    const good = new URL(await href(fresh)).hash;
    await fresh.done();
    const check = good.split('.')[1];
    const cases = [
      ['made before the sheet changed', 'modern-shared-changed.html', good],
      ['markup', 'modern-shared.html', '#q1=<img src=x onerror="window.ran=1">'],
      ['markup after a good link', 'modern-shared.html', `${good}<svg onload="window.ran=1">`],
      ['script', 'modern-shared.html', '#q1=javascript:window.ran=1'],
      ['10,000 characters', 'modern-shared.html', `#q1=1.${check}.` + '2.'.repeat(5000)],
      ['another version', 'modern-shared.html', good.replace('q1=1.', 'q1=2.')],
      ['no version', 'modern-shared.html', good.replace('q1=1.', 'q1=')],
      ['a value changed on the way', 'modern-shared.html', good.replace(/\.3(\.|$)/, '.4$1')],
      ['empty', 'modern-shared.html', '#q1='],
    ];
    for (const [name, file, fragment] of cases) {
      await t.test(name, async () => {
        const page = await open(fileUrl(file) + fragment);
        const now = await state(page);
        assert.deepEqual(now.controls, untouched.controls);
        assert.deepEqual(now.shown, untouched.shown);
        assert.ok(await page.locator('.ll').isVisible());
        assert.equal(await page.locator('.ll').textContent(), lost);
        assert.equal(await page.evaluate(() => window.ran), undefined);
        assert.equal(await page.evaluate(() => document.querySelectorAll('*').length), elements,
          'no element added');
        // The visitor's first change takes the place of the bad part, and the message goes.
        await choose(page, { selects: { 0: 1 } });
        assert.ok(!(await page.locator('.ll').isVisible()));
        assert.match(new URL(await href(page)).hash, /^#q1=1\.[0-9a-z.]+$/);
        await page.done();
      });
    }
    // A fragment that is not the block's own says nothing.
    const other = await open(fileUrl('modern-shared.html') + '#top');
    assert.ok(!(await other.locator('.ll').isVisible()));
    assert.deepEqual((await state(other)).controls, untouched.controls);
    await other.done();
  });

// A page of the owner's site with the blocks pasted in.
function hostPage(blocks) {
  return '<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n<title>Host</title>\n' +
    '</head>\n<body>\n<h1 id="top">Host</h1>\n' + blocks.join('<p>between</p>\n') + '</body>\n</html>\n';
}

test('two blocks on a host page keep two quotes and the host\'s own fragment', async () => {
  const host = path.join(session.work, 'host.html');
  writeFileSync(host, hostPage(['embed-shared.html', 'embed-rules.html', 'embed-shared.html']
    .map((f) => readFileSync(path.join(pages, f), 'latin1'))));
  const page = await open(fileUrl(host) + '#tab=2');
  await choose(page, { selects: { 0: 3, 1: 1 }, fields: { 2: '12' } }, 1);
  await choose(page, { selects: { 0: 1 }, fields: { 0: '5' } }, 2);
  await choose(page, { fields: { 0: '2' } }, 0);
  const made = [await state(page, 0), await state(page, 1), await state(page, 2)];
  assert.notDeepEqual(made[0].controls, made[2].controls);
  const link = await href(page);
  assert.match(new URL(link).hash, /^#tab=2&q2=1\.[^&]+&q3=1\.[^&]+&q1=1\.[^&]+$/);
  // Each block announces its own quotes.
  assert.deepEqual((await page.evaluate(() => window.quotes)).map((q) => q.block), [1, 1, 1, 2, 2, 0]);
  await page.done();

  const again = await open(link);
  for (const b of [0, 1, 2]) assert.deepEqual(await state(again, b), made[b], `block ${b + 1}`);
  assert.equal(await href(again), link);
  await again.done();
});

test('qmaker:quote: each change of the quote tells the host page its total and rows', async () => {
  const page = await open('modern-sample.html');
  await choose(page, roundTrips[2]);
  const quotes = await page.evaluate(() => window.quotes);
  // Five choices and two quantities: seven changes.
  assert.equal(quotes.length, 7);
  assert.deepEqual(quotes.at(-1), {
    block: 0,
    total: 153230,
    rows: (await state(page)).quote.filter((r) => r.length === 4),
  });
  // No quote, no event; the same quote again is no change either.
  await choose(page, { fields: { 1: 'x' } });
  await choose(page, { fields: { 1: '3' } });
  await page.getByRole('button', { name: '計算する' }).click();
  assert.equal((await page.evaluate(() => window.quotes)).length, 7);
  await choose(page, { fields: { 1: '4' } });
  // One more page with its photos: 151,800 yen and 10% tax.
  assert.equal((await page.evaluate(() => window.quotes)).at(-1).total, 166980);
  await page.done();

  const noisy = await open('modern-noisy.html');
  await choose(noisy, { fields: { 2: '3' } });
  assert.equal((await noisy.evaluate(() => window.quotes)).at(-1).total, 3483.3);
  await noisy.done();
});

// The browser's clipboard and share as the test sets them up, before the page's script.
function stubClipboard() {
  Object.defineProperty(navigator, 'clipboard',
    { value: { writeText: async (text) => { window.copied = text; } } });
}
function noClipboard() {
  Object.defineProperty(navigator, 'clipboard', { value: undefined });
}
function stubShare() {
  Object.defineProperty(navigator, 'share', { value: async (data) => { window.shared = data; } });
}

test('copy: the link to the clipboard, or selected in a field where the clipboard is out of reach',
  async () => {
    const page = await open('modern-sample.html', {}, [stubClipboard]);
    await choose(page, roundTrips[2]);
    // Keyboard alone: the button is reached by Tab and pressed with Enter.
    await page.getByRole('link', { name: 'この内容をメールで送る' }).focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'この見積りのリンクをコピー');
    await page.keyboard.press('Enter');
    const status = page.getByRole('status');
    await assert.doesNotReject(status.filter({ hasText: 'リンクをコピーしました' }).waitFor());
    assert.equal(await page.evaluate(() => window.copied), await href(page));
    assert.ok(!(await page.locator('.lf').isVisible()));
    await page.done();

    const old = await open('modern-sample.html', {}, [noClipboard]);
    await choose(old, roundTrips[2]);
    await old.getByRole('button', { name: 'この見積りのリンクをコピー' }).click();
    const field = old.getByRole('textbox', { name: 'この見積りのリンク' });
    assert.ok(await field.isVisible());
    assert.equal(await field.inputValue(), await href(old));
    assert.deepEqual(await field.evaluate((f) => [f.readOnly, f.selectionStart, f.selectionEnd]),
      [true, 0, (await href(old)).length]);
    // The old way copies here (Chromium allows it on a click).
    assert.equal(await old.getByRole('status').textContent(), 'リンクをコピーしました');
    const axe = await new AxeBuilder({ page: old }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'])
      .analyze();
    assert.deepEqual(axe.violations.map((v) => v.id), []);
    await old.done();
  });

test('share: offered only where the browser can, with the quote and its link', async () => {
  const plain = await open('modern-sample.html');
  assert.equal(await plain.getByRole('button', { name: '共有' }).count(), 0);
  await plain.done();

  const page = await open('modern-sample.html', {}, [stubShare]);
  await choose(page, roundTrips[2]);
  await page.getByRole('button', { name: '共有' }).click();
  const shared = await page.evaluate(() => window.shared);
  assert.equal(shared.url, await href(page));
  assert.match(shared.text, /追加ページ\s+写真・図版入り\s+×3\s+24,000円/);
  assert.match(shared.text, /合計\s+153,230円/);
  await page.done();
});

// The quote's table on a phone: its right edge inside the block's frame, and whether its total
// keeps to one line.
const phoneTable = (page) => page.evaluate(() => {
  const block = document.querySelector('.qmaker-estimate');
  const total = document.querySelector('.t td');
  return {
    page: document.documentElement.scrollWidth - innerWidth,
    table: document.querySelector('table').getBoundingClientRect().right -
      (block.getBoundingClientRect().right - parseFloat(getComputedStyle(block).paddingRight)),
    oneLine: total.getBoundingClientRect().height < 2 * parseFloat(getComputedStyle(total).lineHeight),
  };
});

test('phones: the widest quote fits 360 px, and a total of twelve characters keeps one line',
  async (t) => {
    const eight = Object.fromEntries([...Array(8).keys()].map((k) => [k, '99999']));
    const cases = [
      ['eight lines at 99,999,998.99 × 99999 at 8%', 'modern-widest.html', { fields: eight },
        ['合計', '86,399,135,127,368.08円']],
      ['price rules, every line', 'modern-rules.html',
        { selects: { 0: 3, 1: 1 }, fields: { 2: '50', 4: '99999' } }, ['合計', '330,661,651円'], true],
    ];
    for (const [name, file, choices, total, oneLine] of cases) {
      await t.test(name, async () => {
        const page = await open(file);
        await choose(page, choices);
        const link = await href(page);
        await page.done();
        const phone = await open(link, { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
        assert.deepEqual((await state(phone)).quote.at(-1), total);
        const fit = await phoneTable(phone);
        assert.ok(fit.page <= 0, `the page is ${fit.page} px too wide`);
        assert.ok(fit.table <= 0.5, `the table reaches ${fit.table} px past the block's frame`);
        if (oneLine) assert.ok(fit.oneLine, 'the total keeps one line');
        await phone.done();
      });
    }
  });

test('the page with a message showing passes axe-core', async () => {
  const page = await open(fileUrl('modern-rules.html') + '#q1=1.x.1');
  assert.ok(await page.locator('.ll').isVisible());
  const axe = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'])
    .analyze();
  assert.deepEqual(axe.violations.map((v) => v.id), []);
  await page.done();
});
