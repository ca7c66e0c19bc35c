// Temporary folders of real (empty) files for the page tests, removed by the test that made them.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function tao_thu_muc_tam() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'dalvorine-trang-'));
}

// Creates the named empty files in `thu_muc` (making the folder first) and answers the folder.
export function tao_file(thu_muc, ten_files) {
  fs.mkdirSync(thu_muc, { recursive: true });
  for (const ten of ten_files) fs.writeFileSync(path.join(thu_muc, ten), '');
  return thu_muc;
}

export function ten_trong(thu_muc) {
  return fs
    .readdirSync(thu_muc)
    .filter((t) => fs.statSync(path.join(thu_muc, t)).isFile())
    .sort();
}

export function xoa_thu_muc(thu_muc) {
  if (thu_muc) fs.rmSync(thu_muc, { recursive: true, force: true });
}
