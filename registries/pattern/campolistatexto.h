#pragma once
#include <QString>

#include "registries/pattern/camposescolha.h"

class QComboBox;

// Column holding the text key of a row of another table (a chart code such
// as "10"), chosen by its description from a list read again each time the
// edit page opens. The key is kept as the text it is, never as a number; a
// key that has no row in the list shows no choice.
class CampoListaTexto : public CampoCadastro {
 public:
  CampoListaTexto(DefCampo def, CampoLista::FonteLista fonte, QString colunaChave = QStringLiteral("CODIGO"),
                  QString colunaTexto = QStringLiteral("DESCRICAO"));
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QComboBox* combo() const { return combo_; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // the key, or null
  void Recarrega(Database& db) override;

 private:
  CampoLista::FonteLista fonte_;
  QString colunaChave_, colunaTexto_;
  QComboBox* combo_ = nullptr;
};
