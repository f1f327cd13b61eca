#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The parsers fed with arbitrary bytes: the configuration file (read, and
// written then read back), the report template with its layout, the report
// expressions, amounts with edit masks, decimal texts in Brazilian form, the
// CNPJ lookup's answer and the document checks (CPF, CNPJ, state
// registration). Each runs one input and returns what went wrong: an empty text when
// the input was handled (accepted, or refused with the parser's own error),
// else the broken rule. Crashes, hangs and undefined behaviour are for the
// sanitizers of the fuzzing build (fuzz/fuzz.sh) to catch; the seed inputs of
// fuzz/sementes run through the same functions in the ordinary tests.
namespace fuzz {

QString ArquivoConfiguracao(const QByteArray& dados);
QString ModeloRelatorio(const QByteArray& dados);
QString ExpressaoRelatorio(const QByteArray& dados);
QString ValoresEMascaras(const QByteArray& dados);
QString GravacaoConfiguracao(const QByteArray& dados);
QString NumeroBr(const QByteArray& dados);
QString RespostaCnpj(const QByteArray& dados);
QString Documentos(const QByteArray& dados);

struct Alvo {
  const char* nome;  // also the folder of its seeds under fuzz/sementes
  QString (*executa)(const QByteArray&);
};
const QList<Alvo>& Alvos();

}  // namespace fuzz
