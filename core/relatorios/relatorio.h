#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"

class QDialog;
class TfrmPreview;
namespace rel {
struct Modelo;
struct RelatorioPronto;
}  // namespace rel

// The report service of the connection module: one report at a time.
//
// A window asks for a report with a value, built by its data layer:
//   PedidoRelatorio p("boipastos", "BOI_PASTO", linhas);   // rows under the template's alias
//   MostraRelatorio(p);
// A template that reads its own data (TfrxDBXQuery with :VAR_IDRETIRO) gets variables:
//   MostraRelatorio(PedidoRelatorio("boiretiro_invernada").variavel("VAR_IDRETIRO", "Integer", 5));
// The members below are the service's own state (and the tests' seams).
// Templates and their format: relatorios/FORMATO.md.
class TfrxDataset {
 public:
  // Points the adapter at rows already read (the caller's list).
  void Aponta(const QString& alias, QList<Row> linhas);
  // Points the adapter at a statement, run with bound parameters when the report is prepared.
  void ApontaSql(const QString& alias, const QString& sql, const Params& params = {});
  const QString& UserName() const { return alias_; }
  // The rows as the report sees them (runs the statement when one was given).
  QList<Row> Linhas() const;

 private:
  friend class TfrxRelatorio;
  QString alias_ = QStringLiteral("frxDBDataset1");
  QList<Row> linhas_;
  QString sql_;
  Params params_;
};

class TfrxRelatorio {
 public:
  TfrxRelatorio();
  ~TfrxRelatorio();

  TfrxDataset frxdsRelatorio;

  // Clears the script variables (the report functions are always there).
  void LimpaVarRel();
  // Adds one script variable ("Integer", "String", "Date", "Currency"...).
  void AddVariable(const QString& nome, const QString& tipo, const QVariant& valor);
  QVariant Variavel(const QString& nome) const;

  // Finds the template named by dmConnection->prmRelatorio and designs,
  // prints or previews it; returns when that is finished. Template and data
  // errors are shown through Mensagem ("ERRO NO RELATÓRIO") and end the report;
  // in design mode a template file that cannot be read throws to the caller.
  void ShowReport();
  void ImprimeNaoFiscal(const QString& texto);
  // The report base folder ("LetraMapea" of "CONFIG", default "c:"), put in
  // front of the template folders as written. Empty, or a drive letter alone ("c:", "d:\"), is the program's folder;
  // a drive letter before a folder is dropped ("d:\rel\" gives "/rel/"); a
  // folder without its root is inside the program's folder. The current folder
  // never counts.
  QString ShowArquivos() const;
  // Resolves dmConnection->prmRelatorioACBR along the template lookup.
  void ShowACBR();

  // The preview was created: adds "Enviar Email" to its tool bar.
  void frxRelatorioPreview(TfrmPreview& preview);
  // "Enviar Email": the shown report as a PDF in "Relatorios" beside the
  // program, handed to the e-mail form, then deleted.
  void ButtonClick(TfrmPreview& preview);

  // ---- Test seams.
  // While set, every report that would be previewed or printed is prepared and
  // written to this PDF file instead, and the template found is kept.
  void DefineSaidaPdfTeste(const QString& caminhoPdf);
  const QString& UltimoModelo() const { return ultimoModelo_; }
  enum class Acao { Nenhuma, Desenho, ImpressaoDireta, Visualizacao, Impressao };
  // What the last ShowReport did, and the printer it asked for ("" = default).
  Acao UltimaAcao() const { return ultimaAcao_; }
  const QString& UltimaImpressora() const { return ultimaImpressora_; }
  // While set, each window of the service (preview, e-mail form, template
  // editor) is handed to this function instead of being shown modally.
  void DefineExibicaoTeste(std::function<void(QDialog&)> exibe);

  // The rows of one of the template's datasets that the next report prints (MostraRelatorio).
  void DefineSelecao(std::optional<SelecaoRelatorio> selecao) { selecao_ = std::move(selecao); }

 private:
  QList<std::pair<QString, QVariant>> variaveis_;
  QString saidaPdfTeste_;
  QString ultimoModelo_;
  Acao ultimaAcao_ = Acao::Nenhuma;
  QString ultimaImpressora_;
  std::function<void(QDialog&)> exibicaoTeste_;
  std::optional<SelecaoRelatorio> selecao_;

  QString LocalizaModelo(const QString& nome, QString* lugarPrograma) const;
  rel::RelatorioPronto Prepara(const rel::Modelo& m) const;
  void Visualiza(const rel::Modelo& m, rel::RelatorioPronto r);
  void Imprime(const rel::RelatorioPronto& r, const QString& impressora, int copias);
  void Desenha(const QString& caminho);
  void Exibe(QDialog& d);
};

// The program's one report object.
TfrxRelatorio& Relatorio();

// Shows the report asked for: its variables replace the last report's, its
// rows go under its alias, and the template is found, previewed or printed as
// ShowReport does.
void MostraRelatorio(const PedidoRelatorio& pedido);
