// The outcome of a rename or an undo: what was renamed and what was not, both lists ready to copy, and
// beside the lines that carry a system error a plain explanation of each cause and what to do.
import { tao, bieu_tuong, lay } from './dom.js';
import { giai_thich_cac_dong } from './giai_thich_loi.js';
import { bao_loi } from './thong_bao.js';

// The outcome of a rename (`da_doi`: the renames it made) or of an undo (`da_doi` null).
// `so_hoan_tac`: the renames an undo could take back now, offered by the dialog's undo button.
export function hien_ket_qua(tl, da_doi, la_hoan_tac, so_hoan_tac) {
  const thanh_cong = Number(tl.thanh_cong ?? 0);
  const tong = Number(tl.tong ?? 0);
  const loi = Array.isArray(tl.loi) ? tl.loi.map(String) : [];
  const du = loi.length === 0 && thanh_cong === tong;
  lay('tieu-de-ket-qua').textContent = la_hoan_tac ? 'Kết quả hoàn tác' : 'Kết quả đổi tên';
  const tom_tat = la_hoan_tac ? `Đã đưa ${thanh_cong}/${tong} file về tên cũ.` : `Đã đổi tên ${thanh_cong}/${tong} file.`;
  lay('tom-tat-ket-qua').replaceChildren(
    bieu_tuong(du ? 'bi-check-circle-fill text-success fs-4' : 'bi-exclamation-triangle-fill text-warning fs-4'),
    tao('span', { chu: tom_tat, thuoc_tinh: { id: 'chu-ket-qua' } }),
  );
  const doi = da_doi ?? [];
  lay('khoi-da-doi').hidden = doi.length === 0;
  lay('tieu-de-da-doi').textContent = `Đã đổi tên ${doi.length} file (tên cũ → tên mới):`;
  lay('danh-sach-da-doi').value = doi.map((c) => `${c.cu} → ${c.moi}`).join('\n');
  lay('danh-sach-da-doi').dataset.chep = doi.map((c) => `${c.cu}\t${c.moi}`).join('\n');
  lay('khoi-loi').hidden = loi.length === 0;
  lay('tieu-de-loi').textContent = la_hoan_tac
    ? `Không đưa được ${loi.length} file về tên cũ:`
    : `Không đổi được ${loi.length} file:`;
  lay('danh-sach-loi').value = loi.join('\n');
  const giai_thich = giai_thich_cac_dong(loi);
  lay('giai-thich-loi').hidden = giai_thich.length === 0;
  lay('giai-thich-loi').replaceChildren(
    ...giai_thich.map((g) => tao('li', { chu: `${g.so} file — ${g.chu}` })),
  );
  const nut = lay('nut-hoan-tac-ket-qua');
  nut.hidden = so_hoan_tac === 0;
  nut.querySelector('span').textContent = `Hoàn tác ${so_hoan_tac} file`;
  bootstrap.Modal.getOrCreateInstance(lay('hop-ket-qua')).show();
}

async function sao_chep(o, nut, chu) {
  const nhan = nut.querySelector('span');
  try {
    await navigator.clipboard.writeText(chu);
  } catch {
    // Without clipboard permission, a selected text is still one Ctrl+C away.
    o.focus();
    o.select();
    document.execCommand?.('copy');
  }
  nhan.textContent = 'Đã sao chép';
  setTimeout(() => (nhan.textContent = 'Sao chép danh sách'), 2000);
}

export function khoi_dong_ket_qua_doi_ten() {
  lay('nut-sao-chep-da-doi').addEventListener('click', () => {
    const o = lay('danh-sach-da-doi');
    sao_chep(o, lay('nut-sao-chep-da-doi'), o.dataset.chep ?? '').catch((e) => bao_loi(String(e)));
  });
  lay('nut-sao-chep-loi').addEventListener('click', () => {
    const o = lay('danh-sach-loi');
    sao_chep(o, lay('nut-sao-chep-loi'), o.value).catch((e) => bao_loi(String(e)));
  });
}
