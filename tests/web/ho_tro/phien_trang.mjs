// What every page test file sets up and takes down: a temporary folder of real files, the test server
// with dalvorine-api started in it, Chromium, and the page opened at a given size. The hooks are
// registered for the file, and the session is handed to `sau_khi_mo` before its first test runs (a
// file's own root-level hooks would not wait for these).
import { after, before } from 'node:test';

import { GIOI_HAN_MS, mo_may_chu } from './may_chu.mjs';
import { tao_file, tao_thu_muc_tam, xoa_thu_muc } from './thu_muc_tam.mjs';
import { cho_ranh, mo_trang, mo_trinh_duyet } from './trinh_duyet.mjs';

// `file`: the names to create in the folder; `chuan_bi(goc)`: anything more to put in it; `truoc_khi_mo`
// (the session, the page not yet open): controls to send first; `kich_ban`: a function run in the page
// before its own scripts (mo_trang); `cho`: wait for the first calls to end;
// `sau_khi_mo({goc, may_chu, trinh_duyet, trang, loi})`: what the file does with the session.
export function mo_phien_trang({
  file = [],
  chuan_bi,
  kich_thuoc,
  truoc_khi_mo,
  kich_ban,
  cho = true,
  sau_khi_mo,
} = {}) {
  const phien = {};
  before(
    async () => {
      phien.goc = tao_file(tao_thu_muc_tam(), file);
      await chuan_bi?.(phien.goc);
      phien.may_chu = await mo_may_chu(phien.goc);
      await truoc_khi_mo?.(phien);
      phien.trinh_duyet = await mo_trinh_duyet();
      Object.assign(phien, await mo_trang(phien.trinh_duyet, phien.may_chu.url, kich_thuoc, kich_ban));
      if (cho) await cho_ranh(phien.trang);
      await sau_khi_mo?.(phien);
    },
    { timeout: GIOI_HAN_MS },
  );
  after(async () => {
    await phien.trinh_duyet?.close();
    await phien.may_chu?.dong();
    xoa_thu_muc(phien.goc);
  });
}
