#pragma once
#include <QDate>

#include "core/dados/db/database.h"
#include "core/dados/sessao.h"
#include "core/ui/combolookup.h"
#include "core/ui/janelabase.h"

class CampoData;
class QPushButton;

// What the category's details report is filtered by: a retiro and an
// invernada (their key; 0 when confirmed without a choice; -1 when the dialog
// was closed without confirming) and a range of dates.
struct TValoresBoi {
  int IDRetiro = -1;
  int IDInvernada = -1;
  QDate DataI;
  QDate DataF;
};

// The small dialog that asks for those filters before the report.
class TfrmRelFiltroBovra : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmRelFiltroBovra(QWidget* parent = nullptr, Database& db = SessaoAtual().db());

  // Shows the dialog modally and gives what it was closed with.
  static TValoresBoi Executa(QWidget* parent, Database& db = SessaoAtual().db());
  // Until confirmed: -1, -1 and today twice.
  const TValoresBoi& Valores() const { return valores_; }

  ComboLookup* dblcRetiro;
  ComboLookup* dblcInvernada;
  CampoData* dtDataI;
  CampoData* dtDataF;
  QPushButton* btnLimpar;
  QPushButton* btnImprimir;

  void RetiroEscolhido();  // a retiro was picked: its invernadas, none chosen
  void Limpar();           // retiro and dates back to their start; the invernada stays
  void Imprimir();         // confirms and closes

 private:
  void CarregaRetiros();
  Database& db_;
  TValoresBoi valores_;
};
