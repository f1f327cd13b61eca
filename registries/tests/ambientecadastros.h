// Shared by the window tests of the company, cheque and agenda registries: a
// fresh database as the program's main connection, the program's folder with
// the report templates of the source tree, the data modules, a logged user,
// reports written to a PDF file, and the PDF's text.
#pragma once
#include <QFile>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "core/dados/datamodules.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/textopdf.h"

struct AmbienteCadastros {
  TestDb db;
  QString pasta;

  explicit AmbienteCadastros(TestDb::Modo modo = TestDb::Modo::Embutido, int usuario = 1) : db(modo) {
    PreparaAmbienteJanelas(usuario);
    pasta = PastaPrograma();
    db.defineComoPrincipal();
    Sessao s = SessaoAtual();
    s.usuario = usuario;
    s.empresa = 0;
    s.banco = nullptr;
    DefineSessao(s);
    if (!dmDataSets) dmDataSets = new TdmDataSets();
    if (!dmConsultas) dmConsultas = new TdmConsultas();
    InstalaModelosRelatorio(pasta);
    QFile::remove(pdf());
  }
  QString pdf() const { return pasta + QStringLiteral("/saida.pdf"); }

  // The text of the report written last, each run of blanks and line breaks
  // made one blank, so that a text the layout wrapped is still found whole.
  QString textoSaida() const { return TextoPdf(pdf(), QStringLiteral("-raw")).simplified(); }
};

// Answers the next search dialog: notes whether it lists the kind expected
// and chooses the row whose column holds the value (none: the dialog is closed).
inline void EscolheNaBusca(TTipoBusca tipo, const QString& coluna, const QString& valor, bool* visto) {
  QTimer::singleShot(0, [=] {
    TfrmBuscas* d = frmBuscas;
    if (!d) return EscolheNaBusca(tipo, coluna, valor, visto);
    *visto = d->TipoBusca == tipo;
    const QList<Row> linhas = d->linhasMostradas();
    for (int i = 0; i < linhas.size(); ++i)
      if (linhas[i].str(coluna) == valor) {
        int c = 0;
        while (d->dbgConsulta->isColumnHidden(c)) ++c;
        d->dbgConsulta->setCurrentIndex(d->dbgConsulta->model()->index(i, c));
        d->Seleciona();
        return;
      }
    d->reject();
  });
}
