#pragma once
#include "registries/pattern/tfrmcadastrobase.h"

// The herd's plain lists of names (pastures, breeds, statuses, retiros,
// eras): one description column, and beside each row the head entered, gone
// out and remaining under it. Every cattle registry uses rights number 11.
inline constexpr int kCadastroRebanho = 11;
// The herd lists sum every movement line: their search waits for a pause in the typing.
inline constexpr int kAtrasoPesquisaRebanho = 400;

// ENTRADAS, SAIDAS and SALDO as list columns.
QList<ColunaLista> ColunasSaldo();
// What every herd registry shares: rights 11 and the search delay.
void DescricaoRebanho(DescricaoCadastro& d);

class TfrmBoiReferencia : public TfrmCadastroBase {
  Q_OBJECT
 protected:
  struct Tipo {
    const char* nomeFormulario;
    const char* titulo;
    const char* tabela;
    const char* colunaMovimento;  // nullptr: no balances
    const char* alias;
    const char* modeloLista;
    const char* modeloDetalhe;
  };
  TfrmBoiReferencia(const Tipo& tipo, QWidget* parent);
  static DescricaoCadastro Descricao(const Tipo& tipo);
};

class TfrmBoiPasto : public TfrmBoiReferencia {
  Q_OBJECT
 public:
  explicit TfrmBoiPasto(QWidget* parent = nullptr);
};

class TfrmBoiRaca : public TfrmBoiReferencia {
  Q_OBJECT
 public:
  explicit TfrmBoiRaca(QWidget* parent = nullptr);
};

class TfrmBoiStatus : public TfrmBoiReferencia {
  Q_OBJECT
 public:
  explicit TfrmBoiStatus(QWidget* parent = nullptr);
};

// The retiro's print button opens a menu: the list, or the invernadas of
// the selected retiro (a template that reads its own data by "IDRETIRO").
class TfrmBoiRetiro : public TfrmBoiReferencia {
  Q_OBJECT
 public:
  explicit TfrmBoiRetiro(QWidget* parent = nullptr);
  void Invernadas();
};

// Eras show no balances; their reports find the rows under "BOI_STATUS".
class TfrmBoiEra : public TfrmBoiReferencia {
  Q_OBJECT
 public:
  explicit TfrmBoiEra(QWidget* parent = nullptr);
};
