// The money and quantity logic of the modern estimate's script, run as the page defines it: the
// test cuts the marked units out of src/page/web/estimate.js and runs them in an empty context,
// so they can use nothing of the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../src/page/web/estimate.js', import.meta.url), 'utf8');

// The code between "/* unit: NAME ... */" and the next "/* unit: end */".
function unit(name) {
  const match = new RegExp(`^\\s*/\\* unit: ${name} .*\\*/\\n([^]*?)^\\s*/\\* unit: end \\*/`, 'm')
    .exec(source);
  assert.ok(match, `estimate.js marks the unit "${name}"`);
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
