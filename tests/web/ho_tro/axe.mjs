// The accessibility audit of the page tests: axe-core (from npm) run in the page against WCAG 2.1 A and AA,
// answering each violation as "rule: target" lines, so a failing test names what to fix.
import { createRequire } from 'node:module';

const DUONG_DAN_AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

export async function kiem_tra_axe(trang) {
  if (!(await trang.evaluate(() => typeof window.axe === 'object'))) {
    await trang.addScriptTag({ path: DUONG_DAN_AXE });
  }
  const vi_pham = await trang.evaluate(async () => {
    const kq = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      resultTypes: ['violations'],
    });
    return kq.violations.map((v) => ({ id: v.id, noi: v.nodes.map((n) => n.target.join(' ')) }));
  });
  return vi_pham.flatMap((v) => v.noi.map((n) => `${v.id}: ${n}`));
}
