/*
 * The 見積書 to print or save as PDF, which estimate.js takes in where it says so (and so uses
 * that script's names). 見積書を印刷 builds the sheet from the quote the update has just computed
 * (the money is never worked out twice), marks it and prints; while it is marked, the style shows
 * that sheet alone on A4, even among other blocks of a host page. The 宛名 stays in the page:
 * nothing sends it anywhere.
 */
/* global data, root, one, rate, yen, update, quoteLink */
/* unit: print (uses nothing) */
/* The date and a hash of the link: the same link on the same day has the same number. */
const quoteNumber = (d, link) => {
  let h = 0x811c9dc5;
  for (let i = 0; i < link.length; i++) h = Math.imul(h ^ link.charCodeAt(i), 0x1000193);
  return d.getFullYear() * 1e4 + d.getMonth() * 100 + 100 + d.getDate() + '-' + (h >>> 8).toString(16).padStart(6, '0');
};
/* unit: end */
const day = (d) => d.toLocaleDateString('ja', { dateStyle: 'long' });
const sheet = document.createElement('div');
sheet.className = 'quote-sheet';
root.append(sheet);
const el = (tag, ...parts) => {
  const e = document.createElement(tag);
  e.append(...parts);
  return e;
};
const row = (cells, head) => el('tr', ...cells.map((t, k) => el(k < head ? 'th' : 'td', t)));
/* Lines of label and text, each only where the text is set. */
const texts = (list) => list.filter((t) => t[1]).map((t) => el('p', t.join('')));
/*
 * While a sheet is marked, it is all the page shows: the rest goes, and what holds the sheet
 * takes no room of its own. The block's own style cannot reach beyond the block; a constructed
 * style sheet can, and a strict policy allows it. It is made on the first print, so that a
 * browser without it still computes.
 */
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
    alone = new CSSStyleSheet();
    alone.replaceSync('@media print{body:has(.qmaker-quote) :not(:has(.qmaker-quote),.qmaker-quote,' +
      '.qmaker-quote *){display:none!important}body:has(.qmaker-quote),body :has(.qmaker-quote){' +
      'max-width:none!important;margin:0!important;padding:0!important;border:0!important;' +
      'background:none!important}}');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, alone];
  }
  sheet.classList.add('qmaker-quote');
  print();
};
one('.print-button').addEventListener('click', printQuote);
addEventListener('afterprint', () => sheet.classList.remove('qmaker-quote'));
