// Entry of the page: wires every region, then asks the program for its state and renders it. The order
// of the regions matters only in that the drafts (ban_nhap.js, imported first) follow each snapshot
// before the editors draw from them.
import './ban_nhap.js';
import { khoi_dong_ke_hoach } from './ke_hoach.js';
import { khoi_dong_canh_bao_ten } from './canh_bao_ten.js';
import { khoi_dong_chu_giai } from './chu_giai.js';
import { khoi_dong_thanh_thu_muc } from './thanh_thu_muc.js';
import { khoi_dong_loai_file } from './loai_file.js';
import { khoi_dong_file_mau } from './file_mau.js';
import { khoi_dong_mau_chinh } from './mau_chinh.js';
import { khoi_dong_quy_tac } from './quy_tac.js';
import { khoi_dong_mau_ten } from './mau_ten.js';
import { khoi_dong_doi_duoi } from './doi_duoi.js';
import { khoi_dong_lam_sach_ten } from './lam_sach_ten.js';
import { khoi_dong_bang_ket_qua } from './bang_ket_qua.js';
import { khoi_dong_doi_ten } from './doi_ten.js';
import { khoi_dong_gioi_thieu } from './gioi_thieu.js';
import { khoi_dong_hop_thoai } from './hop_thoai.js';
import { khoi_dong_tao_lai_quy_tac } from './tao_lai_quy_tac.js';
import { khoi_dong_tuy_chon_ten } from './tuy_chon_ten.js';
import { khoi_dong_chon_cum } from './chon_cum.js';
import { khoi_dong_bo_cuc } from './bo_cuc.js';
import { khoi_dong_bo_quy_tac } from './bo_quy_tac.js';
import { khoi_dong_cum_chua_co } from './cum_chua_co.js';
import { bao_loi } from './thong_bao.js';
import { tai_lai } from './ung_dung.js';

khoi_dong_ke_hoach();
khoi_dong_thanh_thu_muc();
khoi_dong_loai_file();
khoi_dong_file_mau();
khoi_dong_mau_chinh();
khoi_dong_quy_tac();
khoi_dong_mau_ten();
khoi_dong_tuy_chon_ten();
khoi_dong_chon_cum();
khoi_dong_bo_cuc();
khoi_dong_lam_sach_ten();
khoi_dong_doi_duoi();
khoi_dong_bang_ket_qua();
khoi_dong_doi_ten();
khoi_dong_gioi_thieu();
khoi_dong_hop_thoai();
khoi_dong_tao_lai_quy_tac();
khoi_dong_canh_bao_ten();
khoi_dong_chu_giai();
khoi_dong_bo_quy_tac();
khoi_dong_cum_chua_co();

if (!window.api) {
  bao_loi('Không kết nối được với chương trình: trang phải được mở trong cửa sổ Dalvorine.');
} else {
  tai_lai().then(() => document.body.classList.add('da-tai'));
}
