/*
 * The update of a sheet with price rules, which the page puts in place of the "rules:" region of
 * estimate.js (so it uses that script's names, and a sheet without rules carries none of this).
 * Lines follow their display condition, quantities their range, and the quote gains the line
 * and order discounts, the base fee and the minimum charge. The order's rules come in the block's
 * data (fee, fn, least, tiers); on a line data-if ("line choice choice ..."); on a field data-lo,
 * data-hi, data-u (unit) and data-t ("quantity:percent ...").
 */
/* global data, one, rate, lines, tbody, sums, mail, address, fields, yen, count, choice */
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
// the order tiers, the minimum charge and the tax rate (null: no tax).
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
  return { rows, y, off, up, sum, tax: rate === null ? null : cut(sum, rate) };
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
  // A line shows while the earlier line it names shows with one of its choices.
  const picked = [];
  const news = [];
  lines.forEach((r, k) => {
    const s = r.querySelector('select');
    const w = cond(r);
    const on = !w || (!lines[w[0]].hidden && w.slice(1).includes(picked[w[0]]));
    picked[k] = s ? s.selectedIndex : 0;
    if (on === !r.hidden) return;
    if (!on && r.contains(document.activeElement)) {
      // Focus goes to the choice that hid the line, not to the top of the page.
      let c = w[0];
      while (lines[c].hidden && cond(lines[c])) c = cond(lines[c])[0];
      lines[c].querySelector('select')?.focus();
    }
    r.hidden = !on;
    news.push('\u300c' + r.querySelector('.line-name').textContent +
      (on ? '\u300d\u3092\u8868\u793a\u3057\u307e\u3057\u305f' : '\u300d\u3092\u975e\u8868\u793a\u306b\u3057\u307e\u3057\u305f'));
  });
  if (ready && news.length) note.textContent = news.join('\u3000');
  ready = true;
  const q = new Map();
  let ok = true;
  for (const [i, f] of fields) {
    const n = count(f);
    const good = lines[i].hidden ||
      (n !== null && n >= BigInt(f.dataset.lo ?? 0) && n <= BigInt(f.dataset.hi ?? 99999));
    f.setAttribute('aria-invalid', !good);
    f.parentNode.nextElementSibling.hidden = good;
    if (!good) ok = false;
    q.set(i, n);
  }
  one('.quote-notice').hidden = ok;
  one('table').hidden = !ok;
  if (mail) mail.hidden = !ok;
  if (!ok) return;
  const items = [];
  const rows = [];
  for (const r of lines) {
    const s = r.querySelector('select');
    const c = r.querySelector('.line-choice');
    const p = s ? s.value : c.dataset.p;
    if (r.hidden || p === undefined) continue;
    const f = fields.get(r.dataset.q);
    const n = f ? q.get(r.dataset.q) : null;
    items.push([BigInt(p), n, pairs(f && f.dataset.t)]);
    rows.push([r.querySelector('.line-name').textContent, choice(s ? s.selectedOptions[0].text : c.textContent),
      n === null ? '' : '\u00d7' + n + (f.dataset.u ?? '')]);
  }
  const m = reckon(items, fee, tiers, least, rate);
  rows.forEach((cells, k) => {
    const [a, y] = m.rows[k];
    if (y) cells[2] += '\uff08' + y + '%\u5f15\u304d\uff09';
    cells.push(yen(a));
  });
  if (data.fn !== undefined) rows.push([data.fn, '', '', yen(fee)]);
  if (m.y) rows.push(['\u5272\u5f15\uff08' + m.y + '%\uff09', '', '', yen(-m.off)]);
  if (m.up) rows.push(['\u6700\u4f4e\u6599\u91d1\u307e\u3067\u306e\u8abf\u6574', '', '', yen(m.up)]);
  const totals = m.tax === null ? [m.sum] : [m.sum, m.tax, m.sum + m.tax];
  tbody.replaceChildren(...rows.map((cells) => {
    const tr = document.createElement('tr');
    for (const text of cells) tr.insertCell().textContent = text;
    return tr;
  }));
  const text = rows.map((cells) => cells.filter((t) => t !== '').join('\u3000'));
  sums.forEach((tr, k) => {
    tr.cells[1].textContent = yen(totals[k]);
    text.push(tr.cells[0].textContent + '\u3000' + tr.cells[1].textContent);
  });
  const d = new Date();
  one('.estimate-date span').textContent = d.getFullYear() + '\u5e74' + (d.getMonth() + 1) + '\u6708' + d.getDate() + '\u65e5';
  if (mail) {
    mail.href = address + '?subject=' + encodeURIComponent(one('caption').textContent + '\u3000' +
      text[text.length - 1]) + '&body=' + encodeURIComponent(text.join('\r\n'));
  }
  return [rows, items.map((i) => i[0]), totals];
};
