/*
 * The 見積書 to print or save as PDF, which estimate.js takes in where it says so (and so uses
 * that script's names). 見積書を印刷 runs the update and builds the sheet from the quote it gives
 * (the sheet works out no money of its own), marks it and prints; while it is marked, the style shows
 * that sheet alone on A4, even among other blocks of a host page. The 宛名 stays in the page:
 * nothing sends it anywhere.
 */
/* global data, root, one, rate, yen, update, quoteLink, day, el, row */
/* exported hash */
/* unit: hash (uses nothing) */
/* FNV-1a of a text: the check of the quote's link and the number of the printed quote. */
const hash = (t) => {
  let h = 0x811c9dc5;
  for (const c of t) h = Math.imul(h ^ c.codePointAt(0), 0x1000193);
  return h >>> 0;
};
/* unit: end */
/* unit: print (uses hash) */
/* The date and a hash of the link: the same link on the same day has the same number. */
const quoteNumber = (d, link) => d.getFullYear() * 1e4 + d.getMonth() * 100 + 100 + d.getDate() + '-' +
  (hash(link) >>> 8).toString(16).padStart(6, '0');
/* unit: end */
const sheet = el('div');
sheet.className = 'quote-sheet';
root.append(sheet);
/* Lines of label and text, each only where the text is set. */
const texts = (list) => list.filter((t) => t[1]).map((t) => el('p', t.join('')));
/*
 * While a sheet is marked, it is all the page shows: the rest goes, and what holds the sheet
 * takes no room of its own. The block's own style cannot reach beyond the block; a constructed
 * style sheet can, and a strict policy allows it. It is made on the first print, so that a
 * browser without it still computes.
 */
/* The mark of the sheet that prints: a name no host page's style would give. */
const mark = 'qmaker-quote';
let alone;
const printQuote = () => {
  const shown = update();
  if (!shown) return;
  const [rows, units, totals] = shown;
  const d = new Date();
  const link = quoteLink();
  const sums = rate === null ? [['\u5408\u8a08', totals[0]]] : [['\u5c0f\u8a08', totals[0]],
    [rate + '%\u5bfe\u8c61 ' + yen(totals[0]) + ' \u6d88\u8cbb\u7a0e', totals[1]], ['\u5408\u8a08\uff08\u7a0e\u8fbc\uff09', totals[2]]];
  sheet.replaceChildren(el('h2', '\u5fa1\u898b\u7a4d\u66f8'),
    el('div', el('p', one('.quote-recipient input').value + ' \u69d8'),
      el('div', ...texts([['', day(d)], ['No. ', quoteNumber(d, link)], ['', data.by], ['', data.at],
        ['TEL ', data.tel], ['\u767b\u9332\u756a\u53f7 ', data.reg]]))),
    el('table', el('thead', row(['\u54c1\u76ee', '\u5185\u5bb9', '\u6570\u91cf', '\u5358\u4fa1', '\u91d1\u984d'], 5)),
      el('tbody', ...rows.map(([n, c, q, a], k) => row([n, c, q.slice(1), k < units.length ? yen(units[k]) : '', a]))),
      el('tfoot', ...sums.map(([k, v]) => {
        const tr = row([k, yen(v)], 1);
        tr.cells[0].colSpan = 4;
        return tr;
      }))),
    ...texts([['\u6709\u52b9\u671f\u9650 ', data.days && day(new Date(d.getFullYear(), d.getMonth(), d.getDate() + data.days))],
      ['\u5099\u8003 ', data.note], ['', link]]));
  if (!alone) {
    const q = '.' + mark;
    alone = new CSSStyleSheet();
    alone.replaceSync(`@media print{body:has(${q}) :not(:has(${q}),${q},${q} *){display:none!important}` +
      `body:has(${q}),body :has(${q}){max-width:none!important;margin:0!important;padding:0!important;` +
      'border:0!important;background:none!important}}');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, alone];
  }
  sheet.classList.add(mark);
  print();
};
one('.print-button').addEventListener('click', printQuote);
addEventListener('afterprint', () => sheet.classList.remove(mark));
