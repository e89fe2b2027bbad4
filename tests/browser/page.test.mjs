// Drives estimate pages written by qmaker's page output in a real browser: chooses sub items,
// types quantities, presses 計算する and reads the result box, as a visitor would.
//
// QMAKER_PAGES names the folder of pages (written by the page_fixtures program), QMAKER_CHROMIUM
// the browser to use.
import assert from 'node:assert/strict';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pages = process.env.QMAKER_PAGES;
const executablePath = process.env.QMAKER_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pages, 'QMAKER_PAGES must name the folder of written pages');

let context;
let work;
let openedLog;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'qmaker-browser-'));
  // The browser hands mailto: links to the desktop through xdg-open. A stand-in that only
  // records its arguments comes first on the browser's PATH, so a submitted mail never leaves.
  const bin = path.join(work, 'bin');
  openedLog = path.join(work, 'opened.log');
  mkdirSync(bin);
  writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$*" >> '${openedLog}'\n`);
  chmodSync(path.join(bin, 'xdg-open'), 0o755);

  context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
    executablePath,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    env: { ...process.env, PATH: `${bin}:${process.env.PATH}`, BROWSER: '' },
  });
});

after(async () => {
  await context?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

async function open(name) {
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(pages, name)).href);
  // Shift_JIS comes from the page's own meta tag; the title shows it decoded.
  assert.equal(await page.evaluate(() => document.characterSet), 'Shift_JIS');
  assert.equal(await page.title(), 'クオレットくん');
  return page;
}

// The bordered table holds one row per item line.
const items = 'table[bordercolor]';
const outbox = (page) => page.inputValue('textarea[name="outbox"]');
const calculate = (page) => page.click('input[value="計算する"]');
const fieldNames = (page, prefix) =>
  page.$$eval(`[name^="${prefix}"]`, (all) => all.map((e) => e.getAttribute('name')));

test('tax on: a quantity shared by three rows, three result lines', async () => {
  const page = await open('shared-tax.html');
  assert.equal(await outbox(page), 'ここに計算結果が表示されます\n');
  assert.equal(await page.getAttribute('textarea[name="outbox"]', 'rows'), '3');

  // Line 0 owns the field and lines 1 and 2 share it; line 3 has no quantity; line 4 owns an
  // unshared field and has no sub items at all.
  assert.deepEqual(await fieldNames(page, 'kazu'), ['kazu0', 'kazu4']);
  assert.deepEqual(await fieldNames(page, 'koumoku'), ['koumoku0', 'koumoku2', 'koumoku4']);
  assert.equal(await page.$eval('input[name="kazu0"]', (e) => e.closest('td').rowSpan), 3);
  assert.equal(await page.$eval('input[name="kazu4"]', (e) => e.closest('td').rowSpan), 1);
  assert.equal(await page.$$eval('select[name="koumoku4"] option', (o) => o.length), 0);
  const row3 = await page.$$eval(items + ' tr', (rows) =>
    [...rows].find((r) => r.cells[0]?.textContent === '送料')?.cells.length ?? 0);
  assert.equal(row3, 3);
  assert.equal(
    await page.$$eval('td', (cells) => cells.filter((c) => c.textContent === '\u00a0').length),
    1,
    'the line without quantity gets one empty quantity cell');

  await page.selectOption('select[name="koumoku0"]', 'M');
  await page.selectOption('select[name="koumoku2"]', 'gift wrap');
  await page.fill('input[name="kazu0"]', '3');
  await page.fill('input[name="kazu4"]', '7');
  await calculate(page);

  // (150 + 20 + 35.5) × 3 + 800 + 0 × 7 = 1416.5; tax floor(70.825) = 70.
  assert.equal(await outbox(page), '小　計 : 1416.5\n消費税 : 70\n合　計 : ￥1486.5');

  await page.selectOption('select[name="koumoku0"]', 'S');
  await page.fill('input[name="kazu0"]', '1');
  await calculate(page);
  // 100 + 20 + 35.5 + 800 = 955.5; tax floor(47.775) = 47.
  assert.equal(await outbox(page), '小　計 : 955.5\n消費税 : 47\n合　計 : ￥1002.5');
  await page.close();
});

test('names reach the page as written: Japanese text and markup', async () => {
  const page = await open('shared-tax.html');
  const names = await page.$$eval(items + ' tr', (rows) => rows.map((r) => r.cells[0].textContent));
  assert.deepEqual(names, ['サイズ', 'Fee & more', 'Option', '送料', 'Empty']);
  assert.equal(await page.$eval(items + ' td b', (b) => b.textContent), 'Fee');
  assert.deepEqual(
    await page.$$eval('select[name="koumoku0"] option', (o) => o.map((e) => e.textContent.trim())),
    ['S', 'M', 'L']);
  assert.ok(await page.isVisible('text=全国一律'));
  await page.close();
});

test('tax off: one result line, no quantity column', async () => {
  const page = await open('plain.html');
  assert.equal(await page.getAttribute('textarea[name="outbox"]', 'rows'), '1');
  assert.deepEqual(await fieldNames(page, 'kazu'), []);
  const wide = await page.$$eval(items + ' tr', (rows) =>
    rows.filter((r) => r.cells.length > 2).length);
  assert.equal(wide, 0, 'no quantity cells');
  assert.equal(await page.getAttribute('input[value="計算する"]', 'type'), 'button');

  await calculate(page);
  assert.equal(await outbox(page), '合計 : ￥1985');  // the first choice is selected at first
  await page.selectOption('select[name="koumoku1"]', 'b');
  await calculate(page);
  assert.equal(await outbox(page), '合計 : ￥1987.25');
  await page.close();
});

test('no lines in use: empty item table, total of zero', async () => {
  const page = await open('no-lines.html');
  assert.deepEqual(await fieldNames(page, 'koumoku'), []);
  assert.deepEqual(await fieldNames(page, 'kazu'), []);
  assert.equal(await page.$$eval(items + ' tr', (rows) => rows.length), 0);
  await calculate(page);
  assert.equal(await outbox(page), '小　計 : 0\n消費税 : 0\n合　計 : ￥0');
  await page.close();
});

test('mail on: one click computes and posts the form as text to the address', async () => {
  const page = await open('mail.html');
  const form = await page.$eval('form[name="form1"]', (f) => ({
    action: f.getAttribute('action'),
    method: f.method,
    enctype: f.enctype,
  }));
  assert.deepEqual(form, {
    action: 'mailto:shop@example.com?subject=quolet',
    method: 'post',
    enctype: 'text/plain',
  });

  await page.selectOption('select[name="koumoku0"]', 'Pro');
  await page.fill('input[name="kazu0"]', '2');
  const sent = page.waitForEvent('request', (r) => r.url().startsWith('mailto:'));
  await calculate(page);
  const request = await sent;

  assert.equal(await outbox(page), '合計 : ￥2000');
  assert.equal(request.method(), 'POST');
  const url = new URL(request.url());
  assert.equal(url.pathname, 'shop@example.com');
  assert.equal(url.searchParams.get('subject'), 'quolet');
  const body = url.searchParams.get('body').split('\r\n').filter((l) => l !== '');
  assert.deepEqual(body, ['koumoku0=Pro', 'kazu0=2']);

  // The browser handed exactly this mail to the desktop, which here only wrote it down.
  for (let i = 0; i < 50 && !existsSync(openedLog); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.equal(readFileSync(openedLog, 'utf8'), `${request.url()}\n`);
  assert.equal(new URL(page.url()).protocol, 'file:', 'the page itself stays');
  await page.close();
});

const sample = path.join(pages, 'sample.html');
test('the example estimate as exported by qmaker', { skip: !existsSync(sample) }, async () => {
  const page = await open('sample.html');
  // Line 1 owns a quantity that line 2 shares; line 4 owns one of its own.
  assert.deepEqual(await fieldNames(page, 'kazu'), ['kazu1', 'kazu4']);
  assert.equal(await page.$eval('input[name="kazu1"]', (e) => e.closest('td').rowSpan), 2);

  await page.selectOption('select[name="koumoku0"]', 'スタンダード(5ページまで)');
  await page.selectOption('select[name="koumoku1"]', '写真・図版入り');
  await page.selectOption('select[name="koumoku2"]', 'カメラマン撮影');
  await page.selectOption('select[name="koumoku3"]', 'ドメイン取得込み');
  await page.selectOption('select[name="koumoku4"]', 'ライト(更新月1回)');
  await page.fill('input[name="kazu1"]', '3');
  await page.fill('input[name="kazu4"]', '12');
  await calculate(page);

  // 50000 + (8000 + 4500) × 3 + 15800 + 3000 × 12 = 139300; tax 6965.
  assert.equal(await outbox(page), '小　計 : 139300\n消費税 : 6965\n合　計 : ￥146265');
  await page.close();
});

// The exact tax in whole yen, with no float anywhere: prices as whole sen, quantities as
// decimals, the subtotal rounded half up to the sen, then floor(sen × rate / 10000).
function exactTax(lines, rate) {
  const decimals = Math.max(...lines.map(({ quantity }) => (quantity.split('.')[1] ?? '').length));
  const unit = 10n ** BigInt(decimals);
  let scaled = 0n;  // the subtotal in sen × unit
  for (const { price, quantity } of lines) {
    const [yen, sen = ''] = price.split('.');
    const [whole, fraction = ''] = quantity.split('.');
    scaled += BigInt(yen + sen.padEnd(2, '0')) * BigInt(whole + fraction.padEnd(decimals, '0'));
  }
  const subtotal = (2n * scaled + unit) / (2n * unit);
  return { subtotal, tax: (subtotal * BigInt(rate)) / 10000n };
}

// Sheets whose float sum falls just short of a whole yen amount: the plain floor of rate × total
// would charge a yen less than the exact tax.
const rateCases = [
  { rate: 10, choose: [['740.68', '5'], ['682.15', '1'], ['332.89', '5'], ['0', '0']] },
  { rate: 10, choose: [['0.10', '1'], ['0.20', '1'], ['1161.00', '3'], ['0', '0']] },
  { rate: 10, choose: [['0', '0'], ['0', '0'], ['0', '0'], ['333.33', '0.3']] },
  { rate: 10, choose: [['636.03', '99999'], ['522.85', '7'], ['1161.00', '12345'], ['1.10', '3']] },
  { rate: 8, choose: [['636.03', '3'], ['522.85', '4'], ['936.27', '3'], ['213.90', '3']] },
  { rate: 8, choose: [['740.68', '5'], ['682.15', '1'], ['332.89', '5'], ['0', '0']] },
  { rate: 8, choose: [['0', '0'], ['0', '0'], ['0', '0'], ['333.33', '0.3']] },
];

async function computeTax(page, choose) {
  for (const [i, [price, quantity]] of choose.entries()) {
    await page.selectOption(`select[name="koumoku${i}"]`, price);
    await page.fill(`input[name="kazu${i}"]`, quantity);
  }
  await calculate(page);
  return (await outbox(page)).split('\n');
}

test('tax at 10% and 8% is exact to the yen', async () => {
  const pagesByRate = { 10: await open('rate10.html'), 8: await open('rate8.html') };
  for (const { rate, choose } of rateCases) {
    const what = `${rate}%: ${choose.map(([p, q]) => `${p}×${q}`).join(' + ')}`;
    const [subtotalLine, taxLine] = await computeTax(pagesByRate[rate], choose);
    const exact = exactTax(choose.map(([price, quantity]) => ({ price, quantity })), rate);
    assert.equal(taxLine, `消費税 : ${exact.tax}`, what);
    // The subtotal keeps the classic page's float text, within a fraction of a sen.
    const shown = Number(subtotalLine.replace('小　計 : ', ''));
    assert.ok(Math.abs(shown * 100 - Number(exact.subtotal)) < 0.51, `${what}: ${subtotalLine}`);
  }
  for (const page of Object.values(pagesByRate)) await page.close();
});

test('at 5% the page keeps its old statement, float floor included', async () => {
  const page = await open('rate5.html');
  const choose = [['740.68', '7'], ['682.15', '4'], ['0', '0'], ['333.33', '8']];
  const [subtotalLine, taxLine] = await computeTax(page, choose);
  const exact = exactTax(choose.map(([price, quantity]) => ({ price, quantity })), 5);
  // 10580.00 sums to 10579.999999999998 in the script: the old statement gives 528, not 529.
  assert.equal(subtotalLine, '小　計 : 10579.999999999998');
  assert.equal(exact.tax, 529n);
  assert.equal(taxLine, '消費税 : 528');
  await page.close();
});
