/*
 * The update of a sheet with price rules, which the page puts in place of the "rules:" region of
 * estimate.js (so it uses that script's names, and a sheet without rules carries none of this).
 * Lines follow their display condition, quantities their range, and the quote gains the line
 * and order discounts, the base fee and the minimum charge. The order's rules come in the block's
 * data (fee, fn, least, tiers); on a line data-if ("line choice choice ..."); on a field data-lo,
 * data-hi and data-t ("quantity:percent ..."), and its unit follows it.
 */
/* global data, one, rate, lines, table, tbody, sums, mail, address, fields, yen, count, choice, day, row */
/* exported update */
/* unit: rules (uses nothing) */
// Y% of an amount in sen, as whole yen rounded down (towards minus infinity below zero).
const cut = (a, y) => {
  const t = a * y;
  return (t / 10000n - (t % 10000n < 0n ? 1n : 0n)) * 100n;
};
// The percent of the highest tier [from, percent] that v reaches (tiers ascending), or 0n.
const reached = (tiers, v) => tiers.reduce((y, [from, p]) => (from <= v ? p : y), 0n);
// The money of a quote from its visible lines [price, quantity or null, tiers], the base fee,
// the order tiers, the minimum charge and the tax rate (null: no tax): each line's amount and
// percent off, the order's percent off and discount, the minimum's adjustment, the amount
// before tax and the tax.
const reckon = (items, fee, tiers, least, rate) => {
  const rows = items.map(([p, n, t]) => {
    const a = p * (n === null ? 1n : n);
    const y = n === null ? 0n : reached(t, n);
    return [a - cut(a, y), y];
  });
  let sum = rows.reduce((s, [a]) => s + a, fee);
  const y = reached(tiers, sum);
  const off = cut(sum, y);
  sum -= off;
  const up = sum > 0n && sum < least ? least - sum : 0n;
  sum += up;
  return [rows, y, off, up, sum, rate === null ? null : cut(sum, rate)];
};
// "a:b c:d" as [[a, b], [c, d]].
const pairs = (s) => (s ? s.split(' ').map((p) => p.split(':').map(BigInt)) : []);
/* unit: end */
const fee = BigInt(data.fee ?? 0);
const least = BigInt(data.least ?? 0);
const tiers = (data.tiers ?? []).map((t) => t.map(BigInt));
const note = one('.rules-status');
const cond = (r) => r.dataset.if && r.dataset.if.split(' ').map(Number);
let ready = false;
const update = () => {
  // A line shows while the earlier line it names shows with one of its choices; the quote is of
  // the lines that show.
  const picked = [];
  const news = [];
  const items = [];
  const rows = [];
  lines.forEach((r, k) => {
    const s = one('select', r);
    const c = one('.line-choice', r);
    const name = one('.line-name', r).textContent;
    const w = cond(r);
    const on = !w || (!lines[w[0]].hidden && w.slice(1).includes(picked[w[0]]));
    picked[k] = s ? s.selectedIndex : 0;
    if (on === r.hidden) {
      if (!on && r.contains(document.activeElement)) {
        // Focus goes to the choice that hid the line, not to the top of the page.
        let h = w[0];
        while (lines[h].hidden && cond(lines[h])) h = cond(lines[h])[0];
        one('select', lines[h])?.focus();
      }
      r.hidden = !on;
      news.push('\u300c' + name +
        (on ? '\u300d\u3092\u8868\u793a\u3057\u307e\u3057\u305f' : '\u300d\u3092\u975e\u8868\u793a\u306b\u3057\u307e\u3057\u305f'));
    }
    const p = s ? s.value : c.dataset.p;
    if (!on || p === undefined) return;
    const f = fields.get(r.dataset.q);
    const n = f ? count(f) : null;
    items.push([BigInt(p), n, pairs(f && f.dataset.t)]);
    // The unit, where the field has one, is the label after it.
    rows.push([name, choice(s ? s.selectedOptions[0].text : c.textContent),
      n === null ? '' : '\u00d7' + n + (f.nextElementSibling?.textContent ?? '')]);
  });
  if (ready && news.length) note.textContent = news.join('\u3000');
  ready = true;
  let ok = true;
  for (const [i, f] of fields) {
    const n = count(f);
    const good = lines[i].hidden ||
      (n !== null && n >= BigInt(f.dataset.lo ?? 0) && n <= BigInt(f.dataset.hi ?? 99999));
    f.setAttribute('aria-invalid', !good);
    f.parentNode.nextElementSibling.hidden = good;
    if (!good) ok = false;
  }
  one('.quote-notice').hidden = ok;
  table.hidden = !ok;
  if (mail) mail.hidden = !ok;
  if (!ok) return;
  const [amounts, y, off, up, sum, tax] = reckon(items, fee, tiers, least, rate);
  rows.forEach((cells, k) => {
    const [a, percent] = amounts[k];
    if (percent) cells[2] += '\uff08' + percent + '%\u5f15\u304d\uff09';
    cells.push(yen(a));
  });
  if (data.fn !== undefined) rows.push([data.fn, '', '', yen(fee)]);
  if (y) rows.push(['\u5272\u5f15\uff08' + y + '%\uff09', '', '', yen(-off)]);
  if (up) rows.push(['\u6700\u4f4e\u6599\u91d1\u307e\u3067\u306e\u8abf\u6574', '', '', yen(up)]);
  const totals = tax === null ? [sum] : [sum, tax, sum + tax];
  tbody.replaceChildren(...rows.map((cells) => row(cells)));
  const text = rows.map((cells) => cells.filter((t) => t !== '').join('\u3000'));
  sums.forEach((tr, k) => {
    tr.cells[1].textContent = yen(totals[k]);
    text.push(tr.cells[0].textContent + '\u3000' + tr.cells[1].textContent);
  });
  one('.estimate-date span').textContent = day(new Date());
  if (mail) {
    mail.href = address + '?subject=' + encodeURIComponent(one('caption').textContent + '\u3000' +
      text.at(-1)) + '&body=' + encodeURIComponent(text.join('\r\n'));
  }
  return [rows, items.map((i) => i[0]), totals];
};
