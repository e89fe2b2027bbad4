// The link that keeps a quote in the page's address, as the page defines it: the test cuts the
// marked unit out of src/page/web/estimate-link.js and runs it in an empty context.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../src/page/web/estimate-link.js', import.meta.url), 'utf8');
const match = /^\s*\/\* unit: link .*\*\/\n([^]*?)^\s*\/\* unit: end \*\//m.exec(source);
assert.ok(match, 'the script marks the unit "link"');
// The hash it uses, which the printed quote's number shares.
const hash = /^\s*\/\* unit: hash .*\*\/\n([^]*?)^\s*\/\* unit: end \*\//m.exec(
  readFileSync(new URL('../../src/page/web/estimate-print.js', import.meta.url), 'utf8'));
assert.ok(hash, 'estimate-print.js marks the unit "hash"');
const unit = vm.runInNewContext(
  `(() => {\n${hash[1]}\n${match[1]}\nreturn { encode, decode, parts }; })()`);
const decode = (...args) => structuredClone(unit.decode(...args));
const parts = (...args) => structuredClone(unit.parts(...args));

const sheet = 'サイズ S（100円）M（150円） 数量';

test('a part gives back the very choices and quantities it was made of', () => {
  const cases = [
    // values, their limits (drop-down lengths; 100000 for a quantity), the part's shape
    [[], [], /^1\.[0-9a-z]+$/],
    [[0], [3], /^1\.[0-9a-z]+\.0$/],
    [[2, 99999, 0, 47], [3, 1e5, 1e5, 48], /^1\.[0-9a-z]+\.2\.255r\.0\.1b$/],
    [Array(16).fill(99999), Array(16).fill(1e5), /^1\.[0-9a-z]+(\.255r){16}$/],
  ];
  for (const [values, limits, shape] of cases) {
    const part = unit.encode(sheet, values);
    assert.match(part, shape);
    assert.ok(part.length <= 9 + 5 * values.length, `${part} is a few characters a value`);
    assert.deepEqual(decode(sheet, part, limits), values, part);
  }
  // The check tells sheets and values apart.
  assert.notEqual(unit.encode(sheet, [1, 2]), unit.encode(sheet + ' ', [1, 2]));
  assert.notEqual(unit.encode(sheet, [1, 2]).split('.')[1], unit.encode(sheet, [2, 1]).split('.')[1]);
});

test('a part from another sheet, damaged or made up restores nothing', () => {
  const good = unit.encode(sheet, [1, 3]);
  const [, check] = good.split('.');
  const limits = [3, 1e5];
  const cases = [
    ['another sheet', unit.encode('サイズ S（100円）M（160円） 数量', [1, 3])],
    ['another version', `2.${check}.1.3`],
    ['no version', `${check}.1.3`],
    ['a value changed', `1.${check}.2.3`],
    ['the check changed', `1.${check.slice(1)}x.1.3`],
    ['a leading zero', `1.${check}.01.3`],
    ['upper case', `1.${check.toUpperCase()}.1.3`],
    ['a sign', `1.${check}.+1.3`],
    ['a value too few', `1.${check}.1`],
    ['a value too many', `${good}.0`],
    ['an empty value', `1.${check}..1.3`],
    ['beyond the drop-down', unit.encode(sheet, [3, 3])],
    ['beyond a quantity', unit.encode(sheet, [1, 1e5])],
    ['negative', unit.encode(sheet, [-1, 3])],
    ['markup', '<img src=x onerror=alert(1)>'],
    ['markup after a good part', `${good}<script>alert(1)</script>`],
    ['escaped markup', '%3Cscript%3Ealert(1)%3C/script%3E'],
    ['10,000 characters', `1.${check}.` + '1.'.repeat(4999) + '3'],
    ['empty', ''],
  ];
  for (const [name, part] of cases) {
    assert.equal(decode(sheet, part, limits), null, name);
  }
  assert.deepEqual(decode(sheet, good, limits), [1, 3]);
});

test('a block finds its own part of the fragment beside the host\'s parts', () => {
  const cases = [
    // fragment, key, the parts, the index of the key's part (their count when none)
    ['', 'q1', [], 0],
    ['#', 'q1', [], 0],
    ['#top', 'q1', ['top'], 1],
    ['#q1=1.a.0', 'q1', ['q1=1.a.0'], 0],
    ['#top&q1=1.a.0&q2=1.b', 'q2', ['top', 'q1=1.a.0', 'q2=1.b'], 2],
    ['#q10=1.a', 'q1', ['q10=1.a'], 1],
    ['#xq1=1.a', 'q1', ['xq1=1.a'], 1],
    ['#&&q1=1.a&', 'q1', ['q1=1.a'], 0],
  ];
  for (const [fragment, key, all, index] of cases) {
    assert.deepEqual(parts(fragment, key), [all, index], `${fragment} ${key}`);
  }
});
