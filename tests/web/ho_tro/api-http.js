// window.api for the browser tests: each page operation is POSTed as {op, args} to /__api on the test
// server, which hands it to a real dalvorine-api process; the promise gives the parsed answer, or fails
// when the program could not serve the request. No progress events: the page must do without them.
(function () {
  const THAO_TAC = [
    'lay_trang_thai',
    'lay_gioi_thieu',
    'chon_thu_muc',
    'dat_loai_file',
    'quet_tu_dong',
    'chon_file_mau',
    'them_file_mau',
    'xoa_file_mau',
    'xoa_tat_ca_file_mau',
    'cap_nhat_quy_tac',
    'cap_nhat_doi_duoi',
    'quet',
    'doi_ten',
    'mo_website',
    'thong_ke_quy_tac',
    'dem_loai_trong_thu_muc',
    'dem_quy_tac_da_sua',
  ];
  async function goi(op, args) {
    const tra_loi = await fetch('/__api', {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ op, args }),
    });
    const chu = await tra_loi.text();
    if (!tra_loi.ok) throw new Error(chu);
    return JSON.parse(chu);
  }
  window.api = Object.freeze(Object.fromEntries(THAO_TAC.map((op) => [op, (...args) => goi(op, args)])));
})();
