// 見積書を印刷 in a real browser: the printed quote, saved as PDF by the browser and read back
// as text with pdftotext, holds every row and amount of the quote the visitor chose, the issuer,
// the 宛名, the validity date, the note and the link, and nothing of the form.
//
// QMAKER_PAGES names the folder of pages (written by page_fixtures), QMAKER_CHROMIUM the browser;
// pdftotext and pdfinfo come from poppler-utils. With QMAKER_SCREENSHOTS set to a folder, the
// picture of a printed quote for the README goes there.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileUrl, pages, useBrowser } from './harness.mjs';

const session = useBrowser('print', 'no page raised a script error');

// The page with the browser's print dialog replaced by a counter, so that the test saves the
// marked sheet as PDF itself.
async function open(file) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => session.problems.push(`${file}: ${error.message}`));
  await page.addInitScript(() => {
    window.print = () => { window.printed = (window.printed ?? 0) + 1; };
  });
  await page.goto(fileUrl(file));
  page.done = () => context.close();
  return page;
}

async function choose(page, selects = {}, fields = {}) {
  for (const [k, index] of Object.entries(selects)) {
    await page.locator('.r').nth(Number(k)).locator('select').selectOption({ index });
  }
  for (const [k, value] of Object.entries(fields)) {
    await page.locator(`input[data-i="${k}"]`).fill(value);
  }
}

// The text of the PDF the browser saves, with every run of white space as one space.
async function printedText(page, name) {
  const file = path.join(session.work, `${name}.pdf`);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
  return {
    text: ` ${execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' })} `.replace(/\s+/g, ' '),
    info: execFileSync('pdfinfo', [file], { encoding: 'utf8' }),
    file,
  };
}

const day = (d) => `${d.getFullYear()}年${d.getMonth() + 1}月${d.getDate()}日`;
const inDays = (n) => {
  const d = new Date();
  return day(new Date(d.getFullYear(), d.getMonth(), d.getDate() + n));
};

const issuer = ['<b>株式会社 見本</b> & Co.', '東京都千代田区1-2-3', 'TEL 03-1234-5678',
  '登録番号 T1234567890123', '備考 納期はご注文から2週間です'];
// The form, the screen quote and the credit: none of it is on paper.
const notOnPaper = ['計算する', '見積書を印刷', '宛名（印刷用）', 'メールで送る', 'JavaScript',
  'お見積り内容', 'このページは', '数量は'];

// Expected texts worked out by hand from the sheets in PageFixtures.cpp: each row as
// 品目 内容 数量 単価 金額 (blank cells leave nothing), then the totals.
const cases = [
  {
    name: 'tax at 10%, sen amounts, a quantity shared by three lines, a line without quantity',
    file: 'quote-shared.html', selects: { 0: 1, 2: 1 }, fields: { 0: '3', 4: '7' }, to: '山田商事',
    rows: ['サイズ M 3 150.00円 450.00円', '<b>Fee</b> & more Flat 3 20.00円 60.00円',
      'Option gift wrap 3 35.50円 106.50円', '送料 全国一律 800.00円 800.00円',
      '小計 1,416.50円', '10%対象 1,416.50円 消費税 141.00円', '合計（税込） 1,557.50円'],
    issued: [...issuer, `有効期限 ${inDays(30)}`],
    // A line without choices has no row.
    absent: ['Empty'],
  },
  {
    name: 'tax off: only 合計; only the issuer\'s name, no validity or note',
    file: 'quote-plain.html', selects: { 1: 1 }, to: '',
    rows: ['Basic 基本料金 1,980.00円 1,980.00円', 'Extras b 7.25円 7.25円', '合計 1,987.25円'],
    issued: ['見本商店'],
    absent: ['小計', '消費税', '税込', '有効期限', '備考', '登録番号', 'TEL'],
  },
  {
    name: 'price rules: discounted lines, a line shown by a choice, the base fee, the order discount',
    file: 'quote-rules.html', selects: { 0: 3, 1: 1 }, fields: { 2: '12', 4: '2' }, to: 'ABC Design',
    rows: ['デザイン フルオーダー 150,000円 150,000円', 'ロゴ制作 こだわり 50,000円 50,000円',
      'ページ 標準 12ページ（10%引き） 8,000円 86,400円',
      '写真撮影 カメラマン 12ページ（10%引き） 4,500円 48,600円', 'ロゴの展開 名刺・封筒 2点 3,333円 6,666円',
      '基本料金 5,000円', '割引（10%） -34,666円', '小計 312,000円', '10%対象 312,000円 消費税 31,200円',
      '合計（税込） 343,200円'],
    issued: [...issuer, `有効期限 ${inDays(30)}`],
    absent: ['相談のみ'],
  },
  {
    name: 'price rules: the minimum charge, hidden lines left out',
    file: 'quote-rules.html', to: '佐藤',
    rows: ['デザイン 相談のみ 0円 0円', 'ページ 標準 1ページ 8,000円 8,000円',
      '写真撮影 カメラマン 1ページ 4,500円 4,500円', '基本料金 5,000円', '最低料金までの調整 2,500円',
      '小計 20,000円', '10%対象 20,000円 消費税 2,000円', '合計（税込） 22,000円'],
    issued: issuer,
    absent: ['ロゴ', '割引'],
  },
  {
    name: 'tax at 8%, rounded down to whole yen',
    file: 'quote-rate8.html', selects: { 0: 1, 1: 1, 2: 1, 3: 1 },
    fields: { 0: '1', 1: '1', 2: '1', 3: '1' }, to: '鈴木',
    rows: ['A 740.68 1 740.68円 740.68円', 'B 682.15 1 682.15円 682.15円', 'C 332.89 1 332.89円 332.89円',
      'D 213.90 1 213.90円 213.90円', '小計 1,969.62円', '8%対象 1,969.62円 消費税 157.00円',
      '合計（税込） 2,126.62円'],
    issued: issuer,
    absent: [],
  },
];

test('the printed quote holds every row, amount and setting, and nothing of the form',
  async (t) => {
    for (const c of cases) {
      await t.test(c.name, async () => {
        const page = await open(c.file);
        await choose(page, c.selects, c.fields);
        await page.getByLabel('宛名（印刷用）').fill(c.to);
        await page.getByRole('button', { name: '見積書を印刷' }).click();
        assert.equal(await page.evaluate(() => window.printed), 1);
        await page.emulateMedia({ media: 'print' });
        assert.deepEqual(await page.$$eval('.qmaker-quote tr', (rows) =>
          [...new Set(rows.map((r) => getComputedStyle(r).breakInside))]), ['avoid'], 'no row split');
        // Back to no emulation, which page.pdf needs to print as a browser does.
        await page.emulateMedia({ media: null });
        const { text, info } = await printedText(page, path.basename(c.file, '.html'));
        assert.match(info, /Pages:\s+1\n/);
        assert.match(info, /Page size:.* pts \(A4\)/);
        const today = new Date();
        const expected = ['御見積書', c.to ? `${c.to} 様` : '様', day(today),
          '品目 内容 数量 単価 金額', ...c.rows, ...c.issued];
        for (const part of expected) assert.ok(text.includes(` ${part} `), `"${part}" in: ${text}`);
        // The link is the page's address with the quote in it; a long one wraps on paper.
        assert.ok(text.replace(/\s+/g, '').includes(`${fileUrl(c.file)}#q1=1.`), `the link in: ${text}`);
        const ymd = today.getFullYear() * 1e4 + (today.getMonth() + 1) * 100 + today.getDate();
        assert.match(text, new RegExp(` No\\. ${ymd}-[0-9a-f]{6} `));
        for (const part of [...notOnPaper, ...c.absent]) {
          assert.ok(!text.includes(part), `no "${part}" in: ${text}`);
        }
        // The screen is as it was, and printing again afterwards prints the page as before.
        await page.evaluate(() => dispatchEvent(new Event('afterprint')));
        assert.equal(await page.locator('.qmaker-quote').count(), 0);
        assert.ok(await page.getByRole('button', { name: '見積書を印刷' }).isVisible());
        await page.done();
      });
    }
  });

test('the quote number: the same link on the same day gives the same, another link another',
  async () => {
    const number = async (file, hash = '') => {
      const page = await open(file);
      if (hash) await page.goto(fileUrl(file) + hash);
      await page.getByRole('button', { name: '見積書を印刷' }).click();
      const text = await page.locator('.qmaker-quote').innerText();
      await page.done();
      return /No\. (\d{8}-[0-9a-f]{6})/.exec(text)[1];
    };
    const first = await number('quote-shared.html');
    assert.equal(await number('quote-shared.html'), first);
    const others = [await number('quote-shared.html', '#other'), await number('quote-plain.html')];
    for (const other of others) assert.notEqual(other, first);
    assert.equal(new Set(others).size, 2);
  });

test('a wrong quantity prints nothing: the page says what to fix', async () => {
  const page = await open('quote-rules.html');
  await choose(page, {}, { 2: '0' });
  await page.getByRole('button', { name: '見積書を印刷' }).click();
  assert.equal(await page.evaluate(() => window.printed), undefined);
  assert.equal(await page.locator('.qmaker-quote').count(), 0);
  assert.ok(await page.locator('.x').isVisible());
  await page.done();
});

test('embedded twice in a host page, a block prints its own quote and nothing else', async () => {
  const block = (file) => readFileSync(path.join(pages, file), 'latin1');
  const host = path.join(session.work, 'host.html');
  writeFileSync(host, '<!DOCTYPE html>\n<html lang="ja"><head><meta charset="Shift_JIS">' +
    '<title>Host</title></head><body><h1>Host heading</h1><p>Host text</p>\n' +
    block('embed-quote-shared.html') + '<p>Between the blocks</p>\n' + block('embed-quote-rules.html') +
    '<footer>Host footer</footer></body></html>\n');
  const page = await open(host);
  const blocks = page.locator('.qmaker-estimate');
  await blocks.nth(1).locator('input[data-i="2"]').fill('3');
  await blocks.nth(1).getByLabel('宛名（印刷用）').fill('田中');
  await blocks.nth(1).getByRole('button', { name: '見積書を印刷' }).click();
  const { text, info } = await printedText(page, 'host');
  assert.match(info, /Page size:.* pts \(A4\)/);
  for (const part of ['田中 様', '見本商店', 'ページ 標準 3ページ 8,000円 24,000円', '合計（税込） 46,750円']) {
    assert.ok(text.includes(` ${part} `), `"${part}" in: ${text}`);
  }
  for (const part of ['Host', 'Between', 'サイズ', '株式会社', ...notOnPaper]) {
    assert.ok(!text.includes(part), `no "${part}" in: ${text}`);
  }
  // Printing the host page itself afterwards shows the host as it was.
  await page.evaluate(() => dispatchEvent(new Event('afterprint')));
  await page.emulateMedia({ media: 'print' });
  assert.ok(await page.getByText('Host text').isVisible());
  await page.done();
});

test('picture of a printed quote for the README', { skip: !process.env.QMAKER_SCREENSHOTS },
  async () => {
    // Served under an ordinary address, as a visitor's link would read.
    const address = 'https://example.com/estimate.html';
    const context = await session.browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => { window.print = () => {}; });
    await page.route(address, (route) =>
      route.fulfill({ path: path.join(pages, 'quote-picture.html'), contentType: 'text/html' }));
    await page.goto(address);
    await choose(page, { 0: 3, 1: 1 }, { 2: '12', 4: '2' });
    await page.getByLabel('宛名（印刷用）').fill('株式会社 サンプル');
    await page.getByRole('button', { name: '見積書を印刷' }).click();
    const { file } = await printedText(page, 'picture');
    const png = path.join(process.env.QMAKER_SCREENSHOTS, 'quote-print');
    execFileSync('pdftoppm', ['-png', '-r', '72', '-singlefile', file, png]);
    await context.close();
  });
