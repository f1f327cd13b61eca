#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/utils/money.h"

// What the people registry checks and how it stores what was typed, apart
// from its window.

// The fields a check can point at.
enum class CampoPessoa { Rg, Nome, Cep, Documento, Endereco, Numero, Bairro, Cidade };
// How a message is shown: information, caution or error.
enum class TipoAviso { Informacao, Atencao, Erro };

struct MensagemPessoa {
  TipoAviso tipo = TipoAviso::Informacao;
  QString texto;
  CampoPessoa campo = CampoPessoa::Nome;
};

// The values the checks read, as typed (documents and CEP as digits only).
struct DadosPessoa {
  QString cidade;            // city code
  bool contribuinteIcms = false;
  QString rg;                // RG / state registration, as typed
  QString nome;
  QString cep;               // digits
  bool consumidorFinal = false;
  bool imprimeIbpt = false;
  QString documento;         // CPF/CNPJ digits
  QString endereco, numero, bairro;
};

// The checks in their order: notices are shown and the checks go on; the
// first refusal ends them. uf is the state of the person's city.
struct ValidacaoPessoa {
  QString uf;
  QList<MensagemPessoa> avisos;
  std::optional<MensagemPessoa> recusa;
};
ValidacaoPessoa ValidaPessoa(Database& db, const DadosPessoa& d);

// The document typed (digits), checked when its field is left: an empty
// field becomes "00000000000" (a person without CPF); 12 or more digits are
// a CNPJ, fewer a CPF. The message of a wrong document, or empty.
QString ChecaDocumento(QString& digitos);

// RGIE as stored: "ISENTO" as typed; a foreign person's document keeps its
// letters (upper case, at most 14); anyone else's keeps its digits. "0" or
// nothing stores nothing.
QString RgIeParaGravar(const QString& texto, const QString& uf);

// An amount of a bonus band as typed ("1.234,56", "1234,5"); 0 when it is
// not a number.
Money ValorBonus(const QString& texto);
// A band can be added when its percentage, initial and final values are all above 0.
bool BandaBonusAceita(Money inicial, Money final, Money percentual);
