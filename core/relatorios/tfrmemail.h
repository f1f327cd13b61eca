#pragma once
#include <QStringList>

#include "core/ui/janelabase.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

// The e-mail form: the addresses and the list of attachments. The system
// sends no mail itself; the form only shows what would be sent. Esc closes.
class TfrmEmail : public JanelaBase {
  Q_OBJECT

 public:
  explicit TfrmEmail(QWidget* parent = nullptr);

  QLineEdit* edEmail;
  QLineEdit* addEmail;
  // Attachments: IDEMAIL (integer) and ANEXO (path, up to 255 characters).
  QStandardItemModel* cdsAnexo;
  int Relatorio = 0;

  void LimpaAnexos();
  void AdicionaAnexo(const QString& anexo, int idEmail = 0);
  QStringList Anexos() const;

 private:
  QTableView* dbgAnexo_;
};

// Created on first use; lives until the program ends.
extern TfrmEmail* frmEmail;
