#pragma once

#include <string_view>

// The fixed style and script of the modern estimate. Both are pure ASCII (Japanese only as \u
// escapes), so the block stays ASCII wherever it is pasted.
namespace modernassets {

// Scoped to the estimate element that holds the style, so it neither leaks into the host page
// nor needs a selector that the host could match.
inline constexpr std::string_view kStyle = R"css(@scope {
:scope{display:block;box-sizing:border-box;max-width:52rem;margin:0 auto;padding:16px;
background:#fff;color:#1a1a1a;font:16px/1.5 system-ui,sans-serif;text-align:left;
border:1px solid #b8b8b8;border-radius:8px}
*{box-sizing:border-box}
[hidden]{display:none!important}
.r{display:grid;grid-template-columns:minmax(7em,1fr) 2fr minmax(10em,1fr);gap:4px 16px;
align-items:center;padding:8px 0;border-bottom:1px solid #d0d0d0}
.n{font-weight:bold;overflow-wrap:anywhere}
.c,.q{min-width:0;overflow-wrap:anywhere}
select,input,button,.m{font:inherit;font-size:16px;min-height:44px;color:#1a1a1a;margin:0}
select{width:100%;max-width:100%;background:#fff;border:1px solid #666;border-radius:4px;
padding:0 8px}
input{width:7em;padding:0 8px;border:1px solid #666;border-radius:4px;margin-left:8px;
background:#fff}
input[aria-invalid=true]{border:2px solid #b00020}
.e{display:block;color:#b00020;font-size:14px;font-weight:bold}
.o{margin:16px 0}
table{width:100%;border-collapse:collapse}
caption{text-align:left;font-weight:bold;padding:4px 0}
thead th{font-size:14px;font-weight:bold;border-bottom:2px solid #666}
thead th:last-child{text-align:right}
td,th{padding:4px 8px;border-bottom:1px solid #d0d0d0;text-align:left;font-weight:normal;
overflow-wrap:anywhere}
td:nth-child(3){white-space:nowrap}
td:last-child{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
tfoot th{text-align:right}
.t th,.t td{font-weight:bold;font-size:1.25em}
.x{color:#b00020;font-weight:bold}
.b{display:flex;flex-wrap:wrap;gap:8px}
button,.m{display:inline-flex;align-items:center;justify-content:center;padding:0 16px;border:0;
border-radius:6px;background:#0b5394;color:#fff;cursor:pointer;text-decoration:none}
button:hover,.m:hover{background:#073763}
:focus-visible{outline:3px solid #b35900;outline-offset:2px}
.d{display:none}
@media (max-width:40rem){
.r{grid-template-columns:1fr}
.c:empty,.q:empty{display:none}
.q input{width:100%;margin:4px 0 0}
.b>*{flex:1 1 100%}
td,th{padding:4px 2px}
}
@media print{
:scope{border:0;max-width:none;padding:0}
.f,.b,noscript{display:none!important}
.d{display:block}
}
})css";

// Finds its own element (the script's parent), so the block works any number of times on one
// page, and defines no global name. Money is BigInt sen throughout: no float ever touches it.
inline constexpr std::string_view kScript = R"js((() => {
const root = document.currentScript.parentNode;
const one = (s) => root.querySelector(s);
const all = (s) => [...root.querySelectorAll(s)];
const rate = root.dataset.rate ? BigInt(root.dataset.rate) : null;
const dec = root.hasAttribute('data-dec');
const lines = all('.r');
const tbody = one('tbody');
const sums = all('tfoot tr');
const mail = one('.m');
const address = mail && mail.getAttribute('href');
const fields = new Map();
const id = 'qm' + Math.random().toString(36).slice(2);
all('input[data-i]').forEach((f, n) => {
  const e = f.parentNode.nextElementSibling;
  e.id = id + n;
  f.setAttribute('aria-describedby', e.id);
  fields.set(f.dataset.i, f);
});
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
  one('.x').hidden = ok;
  one('table').hidden = !ok;
  if (mail) mail.hidden = !ok;
  if (!ok) return;
  let sum = 0n;
  const rows = [];
  for (const r of lines) {
    const s = r.querySelector('select');
    const c = r.querySelector('.c');
    const p = s ? s.value : c.dataset.p;
    if (p === undefined) continue;
    const n = r.dataset.q === undefined ? null : q.get(r.dataset.q);
    const amount = BigInt(p) * (n === null ? 1n : n);
    sum += amount;
    rows.push([r.querySelector('.n').textContent, choice(s ? s.selectedOptions[0].text : c.textContent),
      n === null ? '' : '\u00d7' + n, yen(amount)]);
  }
  const totals = [sum];
  if (rate !== null) {
    const t = sum * rate;
    // The tax is whole yen, rounded down (towards minus infinity for a discount).
    const tax = (t / 10000n - (t % 10000n < 0n ? 1n : 0n)) * 100n;
    totals.push(tax, sum + tax);
  }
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
  one('.d span').textContent = d.getFullYear() + '\u5e74' + (d.getMonth() + 1) + '\u6708' + d.getDate() + '\u65e5';
  if (mail) {
    mail.href = address + '?subject=' + encodeURIComponent(one('caption').textContent + '\u3000' +
      text[text.length - 1]) + '&body=' + encodeURIComponent(text.join('\r\n'));
  }
};
root.addEventListener('input', update);
// A browser that restores the visitor's choices on return does so after the first update.
addEventListener('pageshow', update);
one('.k').addEventListener('click', update);
one('.p').addEventListener('click', () => { update(); print(); });
update();
})();
)js";

}  // namespace modernassets
