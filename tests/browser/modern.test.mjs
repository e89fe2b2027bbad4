// Drives the modern estimate page and the block to embed in a real browser, and runs the field's
// own checkers on them: axe-core for accessibility and the Nu Html Checker for the markup.
//
// QMAKER_PAGES names the folder of pages (written by the page_fixtures program), QMAKER_CHROMIUM
// the browser, QMAKER_JAVA the Java runtime for the checker (its test is skipped without one).
// With QMAKER_SCREENSHOTS set to a folder, the phone and desktop pictures of the manual go there.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import { fileUrl, pages, useBrowser } from './harness.mjs';

const java = process.env.QMAKER_JAVA;
const session = useBrowser('modern', 'no page raised a script error');

async function open(file, options = {}) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (error) => session.problems.push(`${file}: ${error.message}`));
  // Nothing outside the file: every request the page makes is to the file itself.
  page.on('request', (request) => {
    if (request.url() !== fileUrl(file)) session.problems.push(`${file} requested ${request.url()}`);
  });
  await page.goto(fileUrl(file));
  page.done = () => context.close();
  return page;
}

const line = (page, k) => page.locator('.r').nth(k);
const field = (page, k) => page.locator(`input[data-i="${k}"]`);

async function choose(page, selects = {}, fields = {}) {
  for (const [k, index] of Object.entries(selects)) {
    await line(page, Number(k)).locator('select').selectOption({ index });
  }
  for (const [k, value] of Object.entries(fields)) await field(page, k).fill(value);
}

// The quote as the visitor sees it: one array of cell texts per row, then the totals.
async function quote(page) {
  return page.$$eval('.o tbody tr, .o tfoot tr', (rows) =>
    rows.map((r) => [...r.cells].map((c) => c.textContent)));
}
const totals = async (page) =>
  (await quote(page)).filter((r) => r.length === 2).map((r) => r[1]);

// Expected texts worked out by hand from the sheets in PageFixtures.cpp.
const totalCases = [
  { name: 'shared quantity, one choice, a line without choices: first choices, quantity 0',
    file: 'modern-shared.html', expect: ['800.00円', '80.00円', '880.00円'] },
  { name: 'shared quantity at 3: (150 + 20 + 35.50) × 3 + 800, tax floor(141.65)',
    file: 'modern-shared.html', selects: { 0: 1, 2: 1 }, fields: { 0: '3', 4: '7' },
    expect: ['1,416.50円', '141.00円', '1,557.50円'] },
  { name: '0.10 + 0.20 + 1161.00 × 0', file: 'modern-noisy.html', expect: ['0.30円'] },
  { name: '0.10 + 0.20 + 1161.00 × 3', file: 'modern-noisy.html', fields: { 2: '3' },
    expect: ['3,483.30円'] },
  { name: '0.10 + 0.20 + 0.70 × 3', file: 'modern-noisy.html', selects: { 2: 1 },
    fields: { 2: '3' }, expect: ['2.40円'] },
  { name: '740.68 × 5 + 682.15 + 332.89 × 5 at 10%: the float sum falls below 6050',
    file: 'modern-edge10.html', fields: { 0: '5', 2: '5' },
    expect: ['6,050.00円', '605.00円', '6,655.00円'] },
  { name: '(636.03 + 936.27 + 213.90) × 3 + 522.85 × 4 at 8%', file: 'modern-edge8.html',
    fields: { 0: '3', 3: '4' }, expect: ['7,450.00円', '596.00円', '8,046.00円'] },
  { name: 'eight lines of 99,999,999 × 99999: sums past 2^53 sen stay exact',
    file: 'modern-huge.html',
    fields: Object.fromEntries([...Array(8).keys()].map((k) => [k, '99999'])),
    expect: ['79,999,199,200,008円', '7,999,919,920,000円', '87,999,119,120,008円'] },
  { name: 'the example sheet at 10%', file: 'modern-sample.html',
    selects: { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 }, fields: { 1: '3', 4: '12' },
    expect: ['139,300円', '13,930円', '153,230円'] },
  { name: 'full-width digits from an input method, padded with spaces',
    file: 'modern-sample.html', selects: { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 },
    fields: { 1: '３', 4: ' ０１２　' }, expect: ['139,300円', '13,930円', '153,230円'] },
  { name: 'the example sheet without tax', file: 'modern-sample-plain.html',
    selects: { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 }, fields: { 1: '3', 4: '12' },
    expect: ['139,300円'] },
  { name: 'no lines in use', file: 'modern-no-lines.html', expect: ['0円', '0円', '0円'] },
];

test('totals: exact yen for every sheet of the table, updated as the visitor types', async (t) => {
  for (const c of totalCases) {
    await t.test(c.name, async () => {
      const page = await open(c.file);
      await choose(page, c.selects, c.fields);
      assert.deepEqual(await totals(page), c.expect);
      await page.done();
    });
  }
});

test('the quote lists each line with its choice, quantity and amount', async () => {
  const page = await open('modern-shared.html');
  // Markup in a name is text; the option texts carry their prices.
  assert.equal(await line(page, 1).locator('.n').textContent(), '<b>Fee</b> & more');
  assert.deepEqual(await line(page, 0).locator('option').allTextContents(),
    ['S（100.00円）', 'M（150.00円）', 'L（200.00円）']);
  assert.equal(await line(page, 3).locator('.c').textContent(), '全国一律（800.00円）');
  await choose(page, { 0: 1, 2: 1 }, { 0: '3', 4: '7' });
  assert.deepEqual(await quote(page), [
    ['サイズ', 'M', '×3', '450.00円'],
    ['<b>Fee</b> & more', 'Flat', '×3', '60.00円'],
    ['Option', 'gift wrap', '×3', '106.50円'],
    ['送料', '全国一律', '', '800.00円'],
    ['小計', '1,416.50円'],
    ['消費税（10%）', '141.00円'],
    ['合計', '1,557.50円'],
  ]);
  // 計算する is there for those who look for it, and changes nothing.
  await page.getByRole('button', { name: '計算する' }).click();
  assert.deepEqual(await totals(page), ['1,416.50円', '141.00円', '1,557.50円']);
  await page.done();
});

test('a bad quantity shows a message beside its field and no total', async (t) => {
  const page = await open('modern-sample.html');
  const message = field(page, 1).locator('xpath=../following-sibling::span[1]');
  for (const bad of ['-1', '1.5', 'abc', '100000', '', '１．５', '1e3']) {
    await t.test(JSON.stringify(bad), async () => {
      await field(page, 1).fill(bad);
      assert.ok(await message.isVisible(), 'message beside the field');
      assert.match(await message.textContent(), /0～99999/);
      assert.equal(await field(page, 1).getAttribute('aria-invalid'), 'true');
      assert.ok(!(await page.locator('.o table').isVisible()), 'no total');
      assert.ok(await page.locator('.x').isVisible());
      assert.ok(!(await page.locator('.m').isVisible()), 'nothing to mail');
      assert.doesNotMatch(await page.locator('body').innerText(), /NaN|undefined/);
    });
  }
  await field(page, 1).fill('99999');
  assert.ok(!(await message.isVisible()));
  assert.equal(await field(page, 1).getAttribute('aria-invalid'), 'false');
  // 30,000 + 5,000 × 99999
  assert.deepEqual(await totals(page), ['500,025,000円', '50,002,500円', '550,027,500円']);
  await page.done();
});

test('labels: each drop-down names its line, each field the lines it counts', async () => {
  const page = await open('modern-sample.html');
  assert.equal(await page.getByRole('combobox', { name: 'デザインプラン' }).count(), 1);
  assert.equal(
    await page.getByRole('textbox', { name: '数量（追加ページ、追加ページの写真撮影）' }).count(), 1);
  assert.equal(await page.getByRole('textbox', { name: '数量（保守(月額)）' }).count(), 1);
  assert.equal(await page.locator('.o').getAttribute('aria-live'), 'polite');
  assert.equal(await field(page, 1).getAttribute('inputmode'), 'numeric');

  // Keyboard alone: Tab reaches the controls in order and the arrow keys choose.
  await page.locator('body').press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
    'デザインプラン');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.type('2');
  assert.equal(await field(page, 1).inputValue(), '2');
  assert.deepEqual(await totals(page), ['60,000円', '6,000円', '66,000円']);
  await page.done();
});

test('mail: the button\'s mailto: link carries the quote the visitor sees', async () => {
  const page = await open('modern-sample.html');
  await choose(page, { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 }, { 1: '3', 4: '12' });
  const link = page.getByRole('link', { name: 'この内容をメールで送る' });
  const url = new URL(await link.getAttribute('href'));
  assert.equal(url.protocol, 'mailto:');
  assert.equal(url.pathname, 'estimate@example.com');
  const body = [
    'デザインプラン　スタンダード(5ページまで)　50,000円',
    '追加ページ　写真・図版入り　×3　24,000円',
    '追加ページの写真撮影　カメラマン撮影　×3　13,500円',
    'サーバー・ドメイン　ドメイン取得込み　15,800円',
    '保守(月額)　ライト(更新月1回)　×12　36,000円',
    '小計　139,300円',
    '消費税（10%）　13,930円',
    '合計　153,230円',
  ];
  assert.equal(url.searchParams.get('body'), body.join('\r\n'));
  assert.equal(url.searchParams.get('subject'), 'お見積り内容　合計　153,230円');
  // The same lines as on screen.
  const seen = (await quote(page)).map((cells) => cells.filter((c) => c !== '').join('　'));
  assert.deepEqual(seen, body);

  const plain = await open('modern-sample-plain.html');
  assert.equal(await plain.locator('.m').count(), 0, 'mail off: no mail button');
  await plain.done();
  await page.done();
});

test('print: the quote with the date, without the form controls', async () => {
  const page = await open('modern-sample.html');
  await choose(page, {}, { 1: '2' });
  await page.emulateMedia({ media: 'print' });
  for (const control of ['select', 'input', 'button', '.m']) {
    assert.ok(!(await page.locator(control).first().isVisible()), `${control} hidden`);
  }
  assert.ok(await page.locator('.o table').isVisible());
  assert.deepEqual(await totals(page), ['40,000円', '4,000円', '44,000円']);
  assert.match(await page.locator('.d').innerText(), /^お見積り日：\d{4}年\d{1,2}月\d{1,2}日$/);
  await page.emulateMedia({ media: 'screen' });
  assert.ok(!(await page.locator('.d').isVisible()), 'the date is for paper');
  assert.ok(await page.getByRole('button', { name: '見積書を印刷' }).isVisible());
  await page.done();
});

test('phones: 360 px wide, nothing scrolls sideways, targets 44 px, text 16 px', async (t) => {
  for (const file of ['modern-sample.html', 'modern-largest.html', 'modern-shared.html',
    'modern-rules.html']) {
    await t.test(file, async () => {
      const page = await open(file, {
        viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true,
      });
      await page.locator('input[data-i]').first().fill('x');  // with a message showing too
      const layout = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        viewport: window.innerWidth,
        small: [...document.querySelectorAll('select, input, button, .m')]
          .filter((e) => e.getBoundingClientRect().height < 44 && e.offsetParent !== null)
          .map((e) => e.outerHTML.slice(0, 60)),
        fonts: [...document.querySelectorAll('select, input')]
          .map((e) => parseFloat(getComputedStyle(e).fontSize)).filter((size) => size < 16),
        stacked: [...document.querySelectorAll('.r')].every((r) => {
          const name = r.querySelector('.n').getBoundingClientRect();
          const choice = r.querySelector('.c').getBoundingClientRect();
          return choice.height === 0 || name.bottom <= choice.top;
        }),
      }));
      assert.ok(layout.width <= layout.viewport, `page ${layout.width} px wide`);
      assert.deepEqual(layout.small, []);
      assert.deepEqual(layout.fonts, []);
      assert.ok(layout.stacked, 'name above choice');
      await page.done();
    });
  }
});

// The 宛名 is for the printed quote alone: typing it neither redraws the live quote, which a
// screen reader would read out again at each key, nor tells the host page of a new quote.
test('typing the 宛名 leaves the live quote as it is', async () => {
  const page = await open('modern-rules.html');
  await page.evaluate(() => {
    window.shownRow = document.querySelector('tbody tr');
    window.quotes = 0;
    document.addEventListener('qmaker:quote', () => { window.quotes += 1; });
  });
  await page.getByLabel('宛名（印刷用）').pressSequentially('田中');
  assert.deepEqual(await page.evaluate(() =>
    [document.querySelector('tbody tr') === window.shownRow, window.quotes]), [true, 0]);
  // A choice still redraws it.
  await page.locator('select').first().selectOption({ index: 1 });
  assert.deepEqual(await page.evaluate(() =>
    [document.querySelector('tbody tr') === window.shownRow, window.quotes]), [false, 1]);
  await page.done();
});

test('desktop: each line is one row of name, choice and quantity', async () => {
  const page = await open('modern-sample.html', { viewport: { width: 1024, height: 768 } });
  const rows = await page.$$eval('.r', (all) => all.map((r) =>
    [...r.children].map((c) => Math.round(c.getBoundingClientRect().left))));
  // A line without a quantity leaves its third cell empty.
  const full = rows.find((lefts) => lefts.length === 3);
  assert.ok(full, 'a line with a quantity');
  for (const lefts of rows) assert.deepEqual(lefts, full.slice(0, lefts.length), 'columns line up');
  assert.ok(full[0] < full[1] && full[1] < full[2]);
  assert.ok(await page.getByRole('link', { name: 'かるねあ' }).isVisible(), 'credit line');
  await page.done();
});

const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

const checkedPages = ['modern-sample.html', 'modern-sample-plain.html', 'modern-largest.html',
  'modern-largest-plain.html'];

test('axe-core: no WCAG 2.1 A or AA violation, tax and mail on and off', async (t) => {
  for (const file of checkedPages) {
    await t.test(file, async () => {
      const page = await open(file);
      const clean = await new AxeBuilder({ page }).withTags(axeTags).analyze();
      assert.deepEqual(clean.violations.map((v) => v.id), []);
      // And with a message showing.
      await field(page, 0).or(field(page, 1)).first().fill('abc');
      const bad = await new AxeBuilder({ page }).withTags(axeTags).analyze();
      assert.deepEqual(bad.violations.map((v) => v.id), []);
      console.log(`axe ${file}: ${clean.passes.length} rules pass, 0 violations`);
      await page.done();
    });
  }
});

// The sheet of EveryRule() in PageFixtures.cpp, and its quote worked out here apart from the
// page: whole yen, so BigInt yen.
const designs = [['相談のみ', 0n], ['テンプレート', 30000n], ['オリジナル', 80000n], ['フルオーダー', 150000n]];
const logos = [['シンプル', 20000n], ['こだわり', 50000n]];
const pagePrices = [['標準', 8000n], ['写真入り', 12000n]];
const comma = (v) => v.toLocaleString('en-US') + '円';

function expectedQuote({ design = 0, logo = 0, kind = 0, pages = 1n, extras = 0n }) {
  const rows = [['デザイン', designs[design][0], '', comma(designs[design][1])]];
  let sum = designs[design][1];
  const logoShown = design >= 2;
  if (logoShown) {
    rows.push(['ロゴ制作', logos[logo][0], '', comma(logos[logo][1])]);
    sum += logos[logo][1];
  }
  const percent = pages >= 30n ? 20n : pages >= 10n ? 10n : 0n;
  for (const [name, choice, price] of [['ページ', ...pagePrices[kind]], ['写真撮影', 'カメラマン', 4500n]]) {
    const full = price * pages;
    const amount = full - (full * percent) / 100n;
    rows.push([name, choice, `×${pages}ページ` + (percent ? `（${percent}%引き）` : ''), comma(amount)]);
    sum += amount;
  }
  if (logoShown && logo === 1) {
    rows.push(['ロゴの展開', '名刺・封筒', `×${extras}点`, comma(3333n * extras)]);
    sum += 3333n * extras;
  }
  rows.push(['基本料金', '', '', comma(5000n)]);
  sum += 5000n;
  const off = sum >= 200000n ? 10n : sum >= 100000n ? 5n : 0n;
  if (off) {
    const discount = (sum * off) / 100n;
    rows.push([`割引（${off}%）`, '', '', '-' + comma(discount)]);
    sum -= discount;
  }
  if (sum > 0n && sum < 20000n) {
    rows.push(['最低料金までの調整', '', '', comma(20000n - sum)]);
    sum = 20000n;
  }
  const tax = (sum * 10n) / 100n;
  return [...rows, ['小計', comma(sum)], ['消費税（10%）', comma(tax)], ['合計', comma(sum + tax)]];
}

const ruleCases = [
  { name: 'as the page opens: one page, made up to the minimum charge', quote: {} },
  { name: 'below the first quantity tier', selects: { 0: 1 }, fields: { 2: '9' },
    quote: { design: 1, pages: 9n } },
  { name: 'the first quantity tier and the first order tier', selects: { 0: 1 },
    fields: { 2: '12' }, quote: { design: 1, pages: 12n } },
  { name: 'every line shown, the highest tiers', selects: { 0: 3, 1: 1, 2: 1 },
    fields: { 2: '30', 4: '2' }, quote: { design: 3, logo: 1, kind: 1, pages: 30n, extras: 2n } },
  { name: 'a condition on a shown line not met', selects: { 0: 2, 1: 0 }, fields: { 2: '50' },
    quote: { design: 2, pages: 50n } },
  { name: 'full-width digits', selects: { 0: 2, 1: 1 }, fields: { 2: '１０', 4: '３' },
    quote: { design: 2, logo: 1, pages: 10n, extras: 3n } },
];

test('price rules: the quote of every rule as the visitor chooses', async (t) => {
  for (const c of ruleCases) {
    await t.test(c.name, async () => {
      const page = await open('modern-rules.html');
      await choose(page, c.selects, c.fields);
      assert.deepEqual(await quote(page), expectedQuote(c.quote));
      await page.done();
    });
  }
});

test('price rules: hidden lines add nothing and are in no quote or mail', async () => {
  const page = await open('modern-rules.html');
  assert.ok(!(await line(page, 1).isVisible()) && !(await line(page, 4).isVisible()));
  await choose(page, { 0: 3, 1: 1 }, { 2: '12', 4: '5' });
  assert.ok(await line(page, 4).isVisible());
  await choose(page, { 0: 1 });
  assert.ok(!(await line(page, 1).isVisible()) && !(await line(page, 4).isVisible()));
  const expected = expectedQuote({ design: 1, pages: 12n });
  assert.deepEqual(await quote(page), expected);
  const body = new URL(await page.locator('.m').getAttribute('href')).searchParams.get('body');
  assert.equal(body, expected.map((cells) => cells.filter((c) => c !== '').join('　')).join('\r\n'));
  assert.doesNotMatch(body, /ロゴ/);
  await page.emulateMedia({ media: 'print' });
  assert.doesNotMatch(await page.locator('.o').innerText(), /ロゴ/);
  await page.done();
});

test('price rules: a line appears and disappears without losing the focus, and says so',
  async () => {
    const page = await open('modern-rules.html');
    const status = page.locator('.s');
    assert.equal(await status.textContent(), '', 'nothing to say as the page opens');
    // Keyboard: the design drop-down to オリジナル shows ロゴ制作 and keeps the focus.
    await line(page, 0).locator('select').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.ok(await line(page, 1).isVisible());
    assert.equal(await status.textContent(), '「ロゴ制作」を表示しました');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'デザイン');
    assert.equal(await page.locator('.o').getAttribute('aria-live'), 'polite');
    assert.ok(await page.locator('.o .s').count(), 'the note is in the live quote');
    // A line disappearing under the focus (as when the browser restores earlier choices) hands
    // the focus to the choice it depends on, through a hidden line to the one that hid it.
    const setChoice = (k, index) => page.evaluate(([k, index]) => {
      const select = document.querySelectorAll('.r')[k].querySelector('select');
      select.selectedIndex = index;
      select.dispatchEvent(new Event('input', { bubbles: true }));
    }, [k, index]);
    await choose(page, { 1: 1 });
    await field(page, 4).focus();
    await setChoice(1, 0);
    assert.ok(!(await line(page, 4).isVisible()));
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'ロゴ制作');
    assert.equal(await status.textContent(), '「ロゴの展開」を非表示にしました');
    await setChoice(1, 1);
    await field(page, 4).focus();
    await setChoice(0, 0);
    assert.ok(!(await line(page, 1).isVisible()) && !(await line(page, 4).isVisible()));
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'デザイン');
    assert.equal(await status.textContent(), '「ロゴ制作」を非表示にしました　「ロゴの展開」を非表示にしました');
    await page.done();
  });

test('price rules: a quantity starts at its lowest and outside its range says the range',
  async (t) => {
    const page = await open('modern-rules.html');
    const message = field(page, 2).locator('xpath=../following-sibling::span[1]');
    assert.equal(await field(page, 2).inputValue(), '1');
    assert.equal(await line(page, 2).locator('.u').textContent(), 'ページ');
    for (const bad of ['0', '51', 'abc', '']) {
      await t.test(JSON.stringify(bad), async () => {
        await field(page, 2).fill(bad);
        assert.ok(await message.isVisible());
        assert.equal(await message.textContent(), '1〜50で入力してください');
        assert.equal(await field(page, 2).getAttribute('aria-invalid'), 'true');
        assert.ok(!(await page.locator('.o table').isVisible()), 'no total');
        assert.ok(!(await page.locator('.m').isVisible()), 'nothing to mail');
      });
    }
    await field(page, 2).fill('50');
    assert.ok(!(await message.isVisible()));
    // A bad value in a field that then hides no longer stops the quote.
    await choose(page, { 0: 3, 1: 1 }, { 4: 'abc' });
    assert.ok(!(await page.locator('.o table').isVisible()));
    await choose(page, { 1: 0 });
    assert.deepEqual(await quote(page), expectedQuote({ design: 3, pages: 50n }));
    await page.done();
  });

test('price rules: axe-core finds no violation, lines shown and hidden, a message showing',
  async () => {
    const page = await open('modern-rules.html');
    const check = async () =>
      (await new AxeBuilder({ page }).withTags(axeTags).analyze()).violations.map((v) => v.id);
    assert.deepEqual(await check(), []);
    await choose(page, { 0: 3, 1: 1 }, { 2: '99' });
    assert.deepEqual(await check(), []);
    await page.done();
  });

test('price rules: the embedded block computes the same', async () => {
  const block = readFileSync(path.join(pages, 'embed-rules.html'), 'latin1');
  assert.ok(/^[\x09\x0a\x0d\x20-\x7e]*$/.test(block), 'the block is pure ASCII');
  const host = path.join(session.work, 'host-rules.html');
  writeFileSync(host, hostPage('Shift_JIS', [block]));
  const page = await open(host);
  // The host has a paragraph of the class the lines have: find them inside the block.
  const lines = page.locator('.qmaker-estimate .r');
  for (const [k, index] of [[0, 3], [1, 1], [2, 1]]) {
    await lines.nth(k).locator('select').selectOption({ index });
  }
  await field(page, 2).fill('30');
  await field(page, 4).fill('2');
  assert.deepEqual(await quote(page),
    expectedQuote({ design: 3, logo: 1, kind: 1, pages: 30n, extras: 2n }));
  await page.done();
});

// A page of the owner's site with the blocks pasted in, a style of its own for the kinds of
// element the block uses, and a paragraph with one of the block's class names.
function hostPage(charset, blocks) {
  return `<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="${charset}">\n` +
    '<title>Host</title>\n<style>select, input, button { font-size: 12px; height: 20px; }</style>\n' +
    '</head>\n<body>\n<h1>Host</h1>\n<p class="r">host text</p>\n' +
    blocks.join('<p>between</p>\n') + '</body>\n</html>\n';
}

test('embedding: pure ASCII, twice on one page, each block computes alone', async () => {
  const block = readFileSync(path.join(pages, 'embed-shared.html'), 'latin1');
  assert.ok(/^[\x09\x0a\x0d\x20-\x7e]*$/.test(block), 'the block is pure ASCII');
  assert.ok(block.startsWith('<div class="qmaker-estimate"'));
  assert.ok(!block.includes('かるねあ') && !block.includes('&#12363;&#12427;&#12397;&#12354;'),
    'no credit in the block');
  const host = path.join(session.work, 'host.html');
  writeFileSync(host, hostPage('utf-8', [block, block]));

  const page = await open(host);
  const blocks = page.locator('.qmaker-estimate');
  assert.equal(await blocks.count(), 2);
  await blocks.nth(0).locator('input[data-i="0"]').fill('3');
  await blocks.nth(1).locator('input[data-i="0"]').fill('abc');
  await blocks.nth(1).locator('select').first().selectOption({ index: 2 });
  assert.ok(await blocks.nth(0).locator('table').isVisible());
  assert.ok(!(await blocks.nth(1).locator('table').isVisible()));
  assert.ok(!(await blocks.nth(0).locator('.e').first().isVisible()));
  await blocks.nth(1).locator('input[data-i="0"]').fill('1');
  const both = await blocks.evaluateAll((all) => all.map((b) =>
    [...b.querySelectorAll('tfoot td')].map((c) => c.textContent)));
  assert.deepEqual(both, [['1,160.00円', '116.00円', '1,276.00円'],
    ['1,020.00円', '102.00円', '1,122.00円']]);

  // The style stays inside the block: the host's own .r paragraph keeps its look.
  assert.deepEqual(await page.$eval('p.r', (p) => {
    const style = getComputedStyle(p);
    return [style.display, style.borderBottomStyle, style.paddingTop];
  }), ['block', 'none', '0px']);
  // Nor does the host's style for bare elements shrink the block's controls.
  assert.deepEqual(await blocks.nth(0).locator('select').first().evaluate((e) =>
    [getComputedStyle(e).fontSize, e.getBoundingClientRect().height >= 44]), ['16px', true]);
  // And the script leaves no name behind.
  const names = await page.evaluate(() => Object.getOwnPropertyNames(window));
  const bare = path.join(session.work, 'host-bare.html');
  writeFileSync(bare, hostPage('utf-8', []));
  const empty = await open(bare);
  const base = new Set(await empty.evaluate(() => Object.getOwnPropertyNames(window)));
  await empty.done();
  assert.deepEqual(names.filter((n) => !base.has(n)), []);

  // Error messages point at their own field in each block.
  const described = await page.$$eval('input[data-i="0"]', (all) =>
    all.map((f) => document.getElementById(f.getAttribute('aria-describedby'))
      .closest('.qmaker-estimate') === f.closest('.qmaker-estimate')));
  assert.deepEqual(described, [true, true]);
  await page.done();

  // The same block in a Shift_JIS page reads the same.
  const sjis = path.join(session.work, 'host-sjis.html');
  writeFileSync(sjis, hostPage('Shift_JIS', [block]));
  const old = await open(sjis);
  assert.equal(await old.evaluate(() => document.characterSet), 'Shift_JIS');
  assert.equal(await old.locator('.n').first().textContent(), 'サイズ');
  assert.deepEqual(await totals(old), ['800.00円', '80.00円', '880.00円']);
  await old.done();
});

test('the Nu Html Checker finds no error and no warning', { skip: !java && 'no Java runtime' },
  async () => {
    const host = path.join(session.work, 'host-checked.html');
    writeFileSync(host, hostPage('utf-8', [
      readFileSync(path.join(pages, 'embed-shared.html'), 'latin1'),
      readFileSync(path.join(pages, 'embed-noisy.html'), 'latin1'),
      readFileSync(path.join(pages, 'embed-rules.html'), 'latin1'),
    ]));
    const files = [...[...checkedPages, 'modern-rules.html', 'files-rules.html']
      .map((f) => path.join(pages, f)), host];
    const jar = createRequire(import.meta.url)('vnu-jar');
    const output = await new Promise((resolve) => {
      execFile(java, ['-jar', String(jar), '--format', 'json', ...files],
        { maxBuffer: 1 << 24, timeout: 240000 }, (error, stdout, stderr) => resolve(stderr || stdout));
    });
    const messages = JSON.parse(output).messages
      .filter((m) => m.type === 'error' || m.subType === 'warning' || m.type === 'non-document-error')
      .map((m) => `${path.basename(m.url ?? '')}:${m.lastLine}: ${m.message}`);
    assert.deepEqual(messages, []);
    console.log(`Nu Html Checker: ${files.length} pages, 0 errors, 0 warnings`);
  });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('size and speed on the largest sheet, beside the classic page', async () => {
  const size = (f) => statSync(path.join(pages, f)).size;
  const sample = size('modern-sample.html');
  const ratio = size('modern-largest.html') / size('classic-largest.html');
  console.log(`size: sample ${sample} bytes; largest ${size('modern-largest.html')} bytes, ` +
    `classic ${size('classic-largest.html')} bytes, ratio ${ratio.toFixed(2)}`);
  // The quote kept in a link (its script and buttons, about 3 KB) took the page past 12 KB; with
  // it and the printed quote the example's page stays within 14 KB.
  assert.ok(sample <= 14 * 1024);
  const rules = [size('modern-rules.html'), size('rules.html')];
  console.log(`size: the sheet with every kind of price rule ${rules[0]} bytes, ` +
    `the example of every kind ${rules[1]} bytes`);
  // The price rules add their own script in place of the plain one; all of it within 14 KB too.
  assert.ok(Math.max(...rules) <= 14 * 1024);
  assert.ok(ratio <= 1.8);

  // Navigation to DOMContentLoaded, the two pages in turn so that both see the same machine.
  const ready = { classic: [], modern: [] };
  const context = await session.browser.newContext();
  const page = await context.newPage();
  for (let run = 0; run < 15; ++run) {
    for (const kind of ['classic', 'modern']) {
      await page.goto(fileUrl(`${kind}-largest.html`));
      ready[kind].push(await page.evaluate(() =>
        performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
    }
  }
  const classic = median(ready.classic);
  const modern = median(ready.modern);
  console.log(`DOMContentLoaded median of 15: classic ${classic.toFixed(1)} ms, ` +
    `modern ${modern.toFixed(1)} ms, ratio ${(modern / classic).toFixed(2)}`);
  // The aim is 1.2; timings on a shared machine wander, so only a gross slowdown fails here.
  assert.ok(modern <= 2 * classic, 'the modern page is ready about as soon as the classic one');

  // One recompute after a change: the whole input handler, timed inside the page.
  const times = await page.evaluate(() => {
    const select = document.querySelector('select');
    const spent = [];
    for (let i = 0; i < 100; ++i) {
      select.selectedIndex = i % select.options.length;
      const start = performance.now();
      select.dispatchEvent(new Event('input', { bubbles: true }));
      spent.push(performance.now() - start);
    }
    return spent;
  });
  const recompute = median(times);
  console.log(`recompute median of 100: ${recompute.toFixed(3)} ms, ` +
    `slowest ${Math.max(...times).toFixed(3)} ms`);
  assert.ok(recompute <= 2, `recompute ${recompute} ms`);
  await context.close();
});

test('screenshots for the manual', { skip: !process.env.QMAKER_SCREENSHOTS }, async () => {
  const folder = process.env.QMAKER_SCREENSHOTS;
  const shots = [
    ['modern-page-phone.png', { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true }],
    ['modern-page-desktop.png', { viewport: { width: 1024, height: 768 } }],
  ];
  for (const [name, options] of shots) {
    const page = await open('modern-sample.html', options);
    await choose(page, { 0: 1, 1: 1, 2: 2, 3: 2, 4: 1 }, { 1: '3', 4: '12' });
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: path.join(folder, name), fullPage: true });
    await page.done();
  }
});
