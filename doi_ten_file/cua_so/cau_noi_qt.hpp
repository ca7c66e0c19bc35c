// The page's end of the bridge in the window: the object the page reaches over QWebChannel (the wire as a
// whole: day_noi.hpp). Each call is queued to one worker thread, which alone touches the Api and serves
// the calls one at a time, in the order they came, each to its end. The answer text goes, as bytes, into
// the answer store (kho_tra_loi.hpp) on the GUI thread, and only its call id crosses the channel, so the
// text is neither converted, escaped into a channel message nor parsed twice. An answer that repeats much
// of the page's base travels as only what differs (tra_loi_gon.hpp). The window stays responsive during
// a long call.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "doi_ten_file/cua_so/kho_tra_loi.hpp"
#include "doi_ten_file/cua_so/tra_loi_gon.hpp"

namespace dalvorine {

class CauNoiQt : public QObject {
  Q_OBJECT

 public:
  // Lives on the GUI thread; from now on only the worker thread may use `cau_noi` (and its Api).
  // `kho` receives the answers; it must outlive this object.
  CauNoiQt(CauNoi& cau_noi, KhoTraLoi& kho, QObject* cha = nullptr);
  ~CauNoiQt() override;

  // Lets the call in progress finish, drops the calls still waiting, and stops the worker thread.
  // While it waits, the GUI thread keeps handling events so that a dialog the worker asked for
  // can answer (see HostQt::dong).
  void dung();

 public slots:
  // Called by the page. `ma`: the call's id, unique across the page's reloads; `doi_so_json`: a JSON
  // list of arguments; `co_so`: the id of the last answer the page has read with a snapshot, "" if none.
  void goi(const QString& ma, const QString& ten, const QString& doi_so_json, const QString& co_so);

 signals:
  // The answer of call `ma` is in the store, to be fetched once.
  void tra_loi(const QString& ma);
  // Progress of a long call, as the page's "dalvorine:tien-do" event reports it.
  void tien_do(const QString& viec, double xong, double tong);
  // A folder dropped on the window, as the page's "dalvorine:tha-thu-muc" event reports it.
  void tha_thu_muc(const QString& duong_dan);

 private:
  CauNoi& cau_noi_;
  KhoTraLoi& kho_;
  QThread luong_;
  QObject* nguoi_phuc_vu_;  // lives on luong_: the context that queued calls run in
  TraLoiGon gon_;           // used on luong_ only
};

}  // namespace dalvorine
