/*
 * The script of the modern estimate block. It finds its own element (the script's parent), so
 * the block works any number of times on one page, and defines no global name. Money is BigInt
 * sen throughout: no float ever touches it.
 *
 * The page carries this file as written, except that lines holding only a block comment like
 * this one are left out and the class names are the short ones of class-names.map. The pure
 * money and quantity logic sits between "unit:" marks, where tests/page/estimate-script.test.mjs
 * finds and runs it. A sheet with price rules puts estimate-rules.js in place of the "rules:"
 * region, and estimate-link.js (the quote kept in the page's address) in place of its "insert:"
 * line.
 */
(() => {
const root = document.currentScript.parentNode;
const one = (s, e = root) => e.querySelector(s);
const all = (s) => [...root.querySelectorAll(s)];
/*
 * The sheet's settings come as data that never runs, so that this script is the same text for
 * every sheet: rate (tax percent), dec (two decimals), and with price rules fee and fn (base fee
 * in sen and its name), least (minimum charge in sen), tiers ([[sen, percent], ...]); for the
 * printed quote, where set, by, at, tel, reg (the issuer's name, address, phone and registration
 * number), days (how long the quote holds) and note. Amounts in sen are strings, so no float ever
 * holds them.
 */
const data = JSON.parse(one('script[type="application/json"]').textContent);
const rate = data.rate === undefined ? null : BigInt(data.rate);
const dec = data.dec === true;
const form = one('.estimate-form');
const lines = all('.estimate-line');
const table = one('table');
const tbody = one('tbody');
const sums = all('tfoot tr');
const mail = one('.mail-button');
const address = mail && mail.getAttribute('href');
/* Each quantity field by the number of the line that owns it. */
const fields = new Map();
const id = 'qm' + Math.random().toString(36).slice(2);
all('input[data-i]').forEach((f, n) => {
  const e = f.parentNode.nextElementSibling;
  e.id = id + n;
  f.setAttribute('aria-describedby', e.id);
  fields.set(f.dataset.i, f);
});
/* unit: logic (uses dec) */
const yen = (v) => {
  const a = v < 0n ? -v : v;
  let s = String(a / 100n).replace(/\B(?=(\d{3})+$)/g, ',');
  if (dec) s += '.' + String(a % 100n).padStart(2, '0');
  return (v < 0n ? '-' : '') + s + '\u5186';
};
// Whole numbers 0..99999; digits typed through an input method are full width.
const count = (f) => {
  const t = f.value.replace(/[\uff10-\uff19]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0));
  const m = /^\s*0*(\d{1,5})\s*$/.exec(t);
  return m ? BigInt(m[1]) : null;
};
// An option reads "name (price)"; the quote shows the name alone.
const choice = (t) => t.replace(/\uff08[^\uff08]*\uff09$/, '');
/* unit: end */
const day = (d) => d.toLocaleDateString('ja', { dateStyle: 'long' });
const el = (tag, ...parts) => {
  const e = document.createElement(tag);
  e.append(...parts);
  return e;
};
/* A table row of texts, the first head of them (if any) header cells. */
const row = (cells, head) => el('tr', ...cells.map((t, k) => el(k < head ? 'th' : 'td', t)));
/* rules: replace */
/* The update gives the quote for the printed one: rows, unit prices in sen and totals (nothing
   while a quantity is wrong). */
const update = () => {
  const q = new Map();
  let ok = true;
  for (const [i, f] of fields) {
    const n = count(f);
    f.setAttribute('aria-invalid', n === null);
    f.parentNode.nextElementSibling.hidden = n !== null;
    if (n === null) ok = false;
    q.set(i, n);
  }
  one('.quote-notice').hidden = ok;
  table.hidden = !ok;
  if (mail) mail.hidden = !ok;
  if (!ok) return;
  let sum = 0n;
  const rows = [];
  const units = [];
  for (const r of lines) {
    const s = one('select', r);
    const c = one('.line-choice', r);
    const p = s ? s.value : c.dataset.p;
    if (p === undefined) continue;
    const n = r.dataset.q === undefined ? null : q.get(r.dataset.q);
    const amount = BigInt(p) * (n === null ? 1n : n);
    sum += amount;
    units.push(BigInt(p));
    rows.push([one('.line-name', r).textContent, choice(s ? s.selectedOptions[0].text : c.textContent),
      n === null ? '' : '\u00d7' + n, yen(amount)]);
  }
  const totals = [sum];
  if (rate !== null) {
    /* unit: tax (uses sum, rate; gives tax) */
    const t = sum * rate;
    // The tax is whole yen, rounded down (towards minus infinity for a discount).
    const tax = (t / 10000n - (t % 10000n < 0n ? 1n : 0n)) * 100n;
    /* unit: end */
    totals.push(tax, sum + tax);
  }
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
  return [rows, units, totals];
};
/* rules: end */
/* insert: estimate-print.js */
// Only the choices and quantities: typing the 宛名 changes no quote, and the live quote is not
// read out again at each key.
form.addEventListener('input', update);
// A browser that restores the visitor's choices on return does so after the first update.
addEventListener('pageshow', update);
one('.calculate-button').addEventListener('click', update);
/* insert: estimate-link.js */
update();
})();
