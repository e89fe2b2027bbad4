/*
 * The visitor's quote kept in the page's address, so that a reload, a bookmark or a link sent to
 * someone brings it back; the buttons that copy and share that link; and the event that tells the
 * host page of every new quote. estimate.js inserts this file before its first update, in its own
 * scope (so this uses that script's names). Only quoteLink() leaves the braces below: the address
 * of the page with this block's quote in it (the block is the script's own, whatever it is given).
 *
 * A block's part of the fragment is "qN=1.CHECK.v.v...": N the block's place among the estimates
 * of the page (two blocks keep two quotes; the host's own parts stay as they were), 1 the version,
 * then each drop-down's index and each quantity in the order of the form, in base 36. CHECK hashes
 * the text of the form (line names, choices, prices, units) with those values, so that a link made
 * on a changed sheet, or damaged on the way, restores nothing rather than a different quote.
 */
/* global root, one, all, form, table, sums, count, update, hash */
/* exported quoteLink */
let quoteLink;
{
  /* unit: link (uses hash) */
  /* The part for values (whole numbers) on the form whose text hashes to sheet. */
  const encode = (sheet, values) => {
    const v = values.map((n) => '.' + n.toString(36)).join('');
    return '1.' + hash(sheet + v).toString(36) + v;
  };
  /* The values of a part, each below its limit, or null for anything else. */
  const decode = (sheet, part, limits) => {
    const v = part.split('.').slice(2).map((s) => parseInt(s, 36));
    /* Only the very text that encode gives: no sign, no leading zero, no other character. */
    return v.length === limits.length && v.every((n, k) => n >= 0 && n < limits[k]) &&
      encode(sheet, v) === part ? v : null;
  };
  /* The parts of a fragment ("#a=1&b") and the index of key's (their count when it has none). */
  const parts = (fragment, key) => {
    const p = fragment.slice(1).split('&').filter((s) => s);
    const k = p.findIndex((s) => s.startsWith(key + '='));
    return [p, k < 0 ? p.length : k];
  };
  /* unit: end */
  /* The blocks so far: the page has not read those after this one yet. */
  const key = 'q' + document.querySelectorAll('.qmaker-estimate').length;
  const controls = all('.estimate-form select, .estimate-form input');
  const sheet = hash(form.textContent).toString(36);
  const lost = one('.link-lost');
  const field = one('.link-field');
  /* The quote's part now; a quantity that reads as none counts as its field's lowest. */
  const now = () => encode(sheet, controls.map((e) =>
    (e.options ? e.selectedIndex : Number(count(e) ?? e.dataset.lo ?? 0))));
  quoteLink = () => {
    const [p, k] = parts(location.hash, key);
    p[k] = key + '=' + now();
    return location.href.replace(/#.*/, '') + '#' + p.join('&');
  };
  /* The choices and quantities of the address, if it has a part for this block. */
  const restore = () => {
    const [p, k] = parts(location.hash, key);
    /* A drop-down's index is below its length, a quantity below 100000. */
    const v = p[k] && decode(sheet, p[k].slice(key.length + 1), controls.map((e) => e.length ?? 1e5));
    if (v) controls.forEach((e, n) => { e[e.options ? 'selectedIndex' : 'value'] = v[n]; });
    if (p[k]) lost.hidden = !!v;
    return now();
  };
  /* After each update the address follows the choices, and the host page hears of a new quote. */
  let state = restore();
  let writing;
  const kept = () => {
    if (table.hidden || now() === state) return;
    state = now();
    lost.hidden = true;
    /* Changing the address costs more than the whole update: once, after the changes at hand. */
    writing ||= setTimeout(() => {
      writing = 0;
      history.replaceState(history.state, '', quoteLink());
    });
    root.dispatchEvent(new CustomEvent('qmaker:quote', { bubbles: true, detail: {
      total: +sums.at(-1).cells[1].textContent.replace(/[,\u5186]/g, ''),
      rows: all('tbody tr').map((r) => [...r.cells].map((c) => c.textContent)),
    } }));
  };
  form.addEventListener('input', kept);
  addEventListener('pageshow', kept);
  /* A link opened in the page's own tab changes only the fragment: the page is not read again. */
  addEventListener('hashchange', () => { restore(); update(); kept(); });
  one('.link-copy').addEventListener('click', async () => {
    field.value = quoteLink();
    let done = true;
    try {
      await navigator.clipboard.writeText(field.value);
    } catch {
      /* Where the clipboard is out of reach (a file:// page, an older browser) the link shows
         selected in a field of its own, copied the old way or by the visitor. */
      field.hidden = false;
      field.select();
      done = document.execCommand('copy');
    }
    one('.link-status').textContent = done ? '\u30ea\u30f3\u30af\u3092\u30b3\u30d4\u30fc\u3057\u307e\u3057\u305f' : '';
  });
  const share = one('.link-share');
  share.hidden = !navigator.share;
  share.addEventListener('click', () => table.hidden ||
    navigator.share({ text: table.innerText, url: quoteLink() }).catch(() => {}));
}
