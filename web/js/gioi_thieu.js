// The About box, filled from lay_gioi_thieu when it opens; the web address opens in the user's own
// browser through the program (mo_website), never inside the page.
import { lay } from './dom.js';
import { bao_loi_goi, goi } from './ung_dung.js';

async function mo_gioi_thieu() {
  try {
    const { tra_loi: gt } = await goi('lay_gioi_thieu');
    if (!gt || typeof gt !== 'object') return;
    lay('gt-ten').textContent = gt.name ?? '';
    lay('gt-phien-ban').textContent = gt.version ? `phiên bản ${gt.version}` : '';
    lay('gt-tagline').textContent = gt.tagline ?? '';
    lay('gt-eula').textContent = gt.eula_short ?? '';
    lay('gt-ban-quyen').textContent = gt.copyright ?? '';
    lay('gt-tac-gia').textContent = gt.author ?? '';
    const web = lay('gt-website');
    web.textContent = gt.website ?? '';
    web.hidden = !gt.website;
    bootstrap.Modal.getOrCreateInstance(lay('hop-gioi-thieu')).show();
  } catch (e) {
    bao_loi_goi(e);
  }
}

export function khoi_dong_gioi_thieu() {
  lay('nut-gioi-thieu').addEventListener('click', mo_gioi_thieu);
  lay('gt-website').addEventListener('click', () => goi('mo_website').catch(bao_loi_goi));
}
