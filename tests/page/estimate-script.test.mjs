// The money and quantity logic of the modern estimate's script, run as the page defines it: the
// test cuts the marked units out of src/page/web/estimate.js and runs them in an empty context,
// so they can use nothing of the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../src/page/web/estimate.js', import.meta.url), 'utf8');

// The code between "/* unit: NAME ... */" and the next "/* unit: end */".
function unit(name, text = source) {
  const match = new RegExp(`^\\s*/\\* unit: ${name} .*\\*/\\n([^]*?)^\\s*/\\* unit: end \\*/`, 'm')
    .exec(text);
  assert.ok(match, `the script marks the unit "${name}"`);
  return match[1];
}

// yen, count and choice of a page with (dec) or without two decimals.
const logic = (dec) =>
  vm.runInNewContext(`(() => { const dec = ${dec};\n${unit('logic')}\nreturn { yen, count, choice }; })()`);

// The tax of a subtotal in sen at a whole-percent rate, in sen.
const taxOf = (sum, rate) =>
  vm.runInNewContext(`(() => {\n${unit('tax')}\nreturn tax; })()`, { sum, rate });

test('amounts show as yen with thousands separators, two decimals only where the page has them', () => {
  const whole = logic(false);
  const decimals = logic(true);
  const cases = [
    // sen, whole yen (null where such a page cannot have the amount), two decimals
    [0n, '0円', '0.00円'],
    [5n, null, '0.05円'],
    [100n, '1円', '1.00円'],
    [99999n, null, '999.99円'],
    [100000n, '1,000円', '1,000.00円'],
    [123456789n, '1,234,567円', '1,234,567.89円'],
    [-5n, null, '-0.05円'],
    [-150000n, '-1,500円', '-1,500.00円'],
    // Eight lines of the highest price at the highest quantity, beyond 2^53 sen.
    [8n * 9999999900n * 99999n, '79,999,199,200,008円', '79,999,199,200,008.00円'],
    [9007199254740993n, '90,071,992,547,409円', '90,071,992,547,409.93円'],
  ];
  for (const [sen, yen, withDecimals] of cases) {
    if (yen !== null) assert.equal(whole.yen(sen), yen, `${sen} sen`);
    assert.equal(decimals.yen(sen), withDecimals, `${sen} sen with decimals`);
  }
});

test('a quantity is a whole number 0 to 99999, typed in half-width or full-width digits', () => {
  const { count } = logic(false);
  const cases = [
    ['0', 0n],
    ['12', 12n],
    ['99999', 99999n],
    ['１２', 12n],
    ['９９９９９', 99999n],
    ['1２', 12n],
    ['007', 7n],
    ['0000099999', 99999n],
    [' 3 ', 3n],
    ['\u3000３\u3000', 3n],
    ['100000', null],
    ['１０００００', null],
    ['-1', null],
    ['－１', null],
    ['+1', null],
    ['1.5', null],
    ['1,000', null],
    ['1e3', null],
    ['', null],
    [' ', null],
    ['12a', null],
    ['\u0663', null], // a digit of another script
  ];
  for (const [typed, quantity] of cases) {
    assert.equal(count({ value: typed }), quantity, JSON.stringify(typed));
  }
});

test('the quote names a choice without the price its option shows', () => {
  const { choice } = logic(false);
  const cases = [
    ['Ｓサイズ（1,000円）', 'Ｓサイズ'],
    ['セット（大）（1,234.50円）', 'セット（大）'],
    ['なし（0円）', 'なし'],
    ['（-500円）', ''],
    ['plain', 'plain'],
    ['A (1,000円)', 'A (1,000円)'],
  ];
  for (const [option, name] of cases) {
    assert.equal(choice(option), name, option);
  }
});

test('tax is whole yen, rounded down, towards minus infinity for a discount', () => {
  const cases = [
    // subtotal in sen, rate, tax in sen
    [0n, 10n, 0n],
    [605000n, 10n, 60500n], // 6,050.00 yen: exactly 605 yen, where float sums fall just below
    [745000n, 10n, 74500n],
    [123456n, 10n, 12300n], // 123.456 yen
    [123456n, 8n, 9800n], // 98.76 yen
    [125000n, 8n, 10000n], // exactly 100 yen
    [1249n, 8n, 0n], // 0.9992 yen
    [99n, 10n, 0n],
    [-123456n, 8n, -9900n], // -98.76 yen
    [-125000n, 8n, -10000n], // exactly -100 yen
    [-1n, 10n, -100n], // the smallest discount still costs a yen of tax back
    [123456n, 5n, 6100n], // 61.728 yen
    [8n * 9999999900n * 99999n, 10n, 799991992000000n], // beyond 2^53 sen, exact
  ];
  for (const [sum, rate, tax] of cases) {
    assert.equal(taxOf(sum, rate), tax, `${sum} sen at ${rate}%`);
  }
});

// The price rules' logic of a sheet that has them, from estimate-rules.js.
const rulesSource = readFileSync(new URL('../../src/page/web/estimate-rules.js', import.meta.url),
  'utf8');
const rulesUnit = vm.runInNewContext(
  `(() => {\n${unit('rules', rulesSource)}\nreturn { reckon, pairs }; })()`);
// Results as objects of this context, so that they compare with the expected ones.
const rules = {
  reckon: (...args) => structuredClone(rulesUnit.reckon(...args)),
  pairs: (s) => structuredClone(rulesUnit.pairs(s)),
};

test('price rules: line and order discounts in whole yen, base fee, minimum charge, tax on the rest',
  () => {
    const pages = [[10n, 10n], [30n, 20n]];
    const order = [[10000000n, 5n], [20000000n, 10n]];
    const cases = [
      // name; lines [sen, quantity, tiers]; fee, order tiers, minimum, rate (sen, percent);
      // expected: line amounts and percents, order percent and discount, adjustment, A, tax
      ['no rule reached: as without rules', [[100000n, null, []]], 0n, [], 0n, 10n,
        [[100000n, 0n]], 0n, 0n, 0n, 100000n, 10000n],
      ['below the first quantity tier', [[800000n, 9n, pages]], 0n, [], 0n, null,
        [[7200000n, 0n]], 0n, 0n, 0n, 7200000n, null],
      // 8,000 × 12 = 96,000, less 10% = 9,600
      ['the first quantity tier', [[800000n, 12n, pages]], 0n, [], 0n, null,
        [[8640000n, 10n]], 0n, 0n, 0n, 8640000n, null],
      // 8,000 × 30 = 240,000, less 20% = 48,000
      ['the highest tier reached', [[800000n, 30n, pages]], 0n, [], 0n, null,
        [[19200000n, 20n]], 0n, 0n, 0n, 19200000n, null],
      // 333.33 × 10 = 3,333.30; 10% is 333.33, taken as 333 yen
      ['a line discount is whole yen, rounded down', [[33333n, 10n, pages]], 0n, [], 0n, null,
        [[300030n, 10n]], 0n, 0n, 0n, 300030n, null],
      ['a line without quantity gets no line discount', [[800000n, null, pages]], 0n, [], 0n,
        null, [[800000n, 0n]], 0n, 0n, 0n, 800000n, null],
      // 100,000 + 5,000 fee reaches 100,000: 5% of 105,000 = 5,250
      ['the base fee counts towards the order tiers', [[10000000n, null, []]], 500000n, order,
        0n, 10n, [[10000000n, 0n]], 5n, 525000n, 0n, 9975000n, 997500n],
      ['just below the first order tier', [[9499900n, null, []]], 500000n, order, 0n, null,
        [[9499900n, 0n]], 0n, 0n, 0n, 9999900n, null],
      // 100,001.50: 5% is 5,000.075, taken as 5,000 yen
      ['an order discount is whole yen, rounded down', [[10000150n, null, []]], 0n, order, 0n,
        null, [[10000150n, 0n]], 5n, 500000n, 0n, 9500150n, null],
      // 8,000 × 10 less 10% = 72,000, + 150,000 = 222,000: 10% = 22,200
      ['both discounts, the highest order tier', [[800000n, 10n, pages], [15000000n, null, []]],
        0n, order, 0n, 10n, [[7200000n, 10n], [15000000n, 0n]], 10n, 2220000n, 0n, 19980000n,
        1998000n],
      // 5,000 + 8,000 = 13,000 below 20,000: 7,000 more
      ['the minimum charge makes up the difference', [[800000n, 1n, pages]], 500000n, [],
        2000000n, 10n, [[800000n, 0n]], 0n, 0n, 700000n, 2000000n, 200000n],
      ['nothing chosen: no minimum', [[0n, null, []]], 0n, [], 2000000n, 10n,
        [[0n, 0n]], 0n, 0n, 0n, 0n, 0n],
      ['a negative amount: no minimum, no order tier', [[-50000n, null, []]], 0n,
        [[0n, 5n]], 2000000n, 10n, [[-50000n, 0n]], 0n, 0n, 0n, -50000n, -5000n],
      ['exactly the minimum', [[2000000n, null, []]], 0n, [], 2000000n, null,
        [[2000000n, 0n]], 0n, 0n, 0n, 2000000n, null],
      // the minimum after the discount: 21,000 less 5% = 19,950, made up to 20,000
      ['the minimum applies after the order discount', [[2100000n, null, []]], 0n,
        [[2000000n, 5n]], 2000000n, null, [[2100000n, 0n]], 5n, 105000n, 5000n, 2000000n, null],
      // 12,345.67 at 8%: 987.6536 yen of tax
      ['tax on the final amount, whole yen rounded down', [[1234567n, null, []]], 0n, [], 0n, 8n,
        [[1234567n, 0n]], 0n, 0n, 0n, 1234567n, 98700n],
      // 99,999,999 × 99999 less 20%: beyond 2^53 sen, exact
      ['past 2^53 sen', [[9999999900n, 99999n, pages]], 0n, [], 0n, 10n,
        [[799991992000100n, 20n]], 0n, 0n, 0n, 799991992000100n, 79999199200000n],
    ];
    for (const [name, items, fee, tiers, least, rate, lines, y, off, up, sum, tax] of cases) {
      assert.deepEqual(rules.reckon(items, fee, tiers, least, rate),
        [lines, y, off, up, sum, tax], name);
    }
  });

test('tiers read from their data attribute', () => {
  assert.deepEqual(rules.pairs('10:10 30:20'), [[10n, 10n], [30n, 20n]]);
  assert.deepEqual(rules.pairs('10000150:5'), [[10000150n, 5n]]);
  assert.deepEqual(rules.pairs(undefined), []);
});

// The quote number of the printed quote, from estimate-print.js: the local date, zero-padded,
// and six hex digits of a hash of the link.
test('the quote number: the date and a hash of the link, the same for the same link', () => {
  const text = readFileSync(new URL('../../src/page/web/estimate-print.js', import.meta.url), 'utf8');
  const { quoteNumber } = vm.runInNewContext(
    `(() => {\n${unit('hash', text)}\n${unit('print', text)}\nreturn { quoteNumber }; })()`);
  const day = new Date(2027, 0, 5, 23, 59);
  const link = 'https://example.com/estimate.html#q=1';
  const number = quoteNumber(day, link);
  assert.match(number, /^20270105-[0-9a-f]{6}$/);
  assert.equal(quoteNumber(new Date(2027, 0, 5, 0, 1), link), number);
  assert.equal(quoteNumber(new Date(2026, 11, 31), link).slice(0, 9), '20261231-');
  // A change of one character anywhere, or none at all, is another number.
  const others = ['', 'https://example.com/estimate.html#q=2', 'ttps://example.com/estimate.html#q=1',
    link + link].map((l) => quoteNumber(day, l).slice(9));
  assert.equal(new Set([number.slice(9), ...others]).size, 5);
});
