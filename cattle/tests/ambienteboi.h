// Shared by the herd window tests: the program's folder, the connection
// module and the main connection on a fresh database, and the farm fixture.
#pragma once
#include <QDir>
#include <QFile>
#include <memory>

#include "core/dados/utils/apppaths.h"
#include "core/dmconnection.h"
#include "core/relatorios/relatorio.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

struct AmbienteBoi {
  QString pasta;
  std::unique_ptr<TdmConnection> dm;
  TestDb db;
  FazendaTeste fazenda{Database::main()};

  explicit AmbienteBoi(TestDb::Modo modo = TestDb::Modo::Embutido) : db(modo) {
    pasta = TestDb::pastaTemporaria();
    DefinePastaPrograma(pasta);
    dm = std::make_unique<TdmConnection>();
    dmConnection = dm.get();
    db.defineComoPrincipal();
    instalaModelos();
    Relatorio().DefineSaidaPdfTeste(pasta + QStringLiteral("/saida.pdf"));
  }
  ~AmbienteBoi() {
    Relatorio().DefineSaidaPdfTeste(QString());
    dmConnection = nullptr;
  }
  QString pdf() const { return pasta + QStringLiteral("/saida.pdf"); }

  // The report templates of the source tree, where the program finds them.
  void instalaModelos() { InstalaModelosRelatorio(pasta); }
};
