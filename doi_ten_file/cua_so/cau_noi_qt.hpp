// The page's end of the bridge in the window: the object the page reaches over QWebChannel. Each call
// (call id, operation, JSON arguments) is queued to one worker thread, which alone touches the Api and
// serves the calls one at a time, in the order they came, each to its end; the answer comes back as
// (call id, JSON answer) on the GUI thread, so the window stays responsive during a long call.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include "doi_ten_file/cau_noi.hpp"

namespace dalvorine {

class CauNoiQt : public QObject {
  Q_OBJECT

 public:
  // Lives on the GUI thread; from now on only the worker thread may use `cau_noi` (and its Api).
  explicit CauNoiQt(CauNoi& cau_noi, QObject* cha = nullptr);
  ~CauNoiQt() override;

  // Lets the call in progress finish, drops the calls still waiting, and stops the worker thread.
  // While it waits, the GUI thread keeps handling events so that a dialog the worker asked for
  // can answer (see HostQt::dong).
  void dung();

 public slots:
  // Called by the page. `ma`: the call's id, unique across the page's reloads; `doi_so_json`: a JSON
  // list of arguments.
  void goi(const QString& ma, const QString& ten, const QString& doi_so_json);

 signals:
  void tra_loi(const QString& ma, const QString& tra_loi_json);
  // Progress of a long call, as the page's "dalvorine:tien-do" event reports it.
  void tien_do(const QString& viec, double xong, double tong);
  // A folder dropped on the window, as the page's "dalvorine:tha-thu-muc" event reports it.
  void tha_thu_muc(const QString& duong_dan);

 private:
  CauNoi& cau_noi_;
  QThread luong_;
  QObject* nguoi_phuc_vu_;  // lives on luong_: the context that queued calls run in
};

}  // namespace dalvorine
