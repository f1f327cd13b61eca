#include "core/dados/sincronia/documentos.h"

#include <QSet>
#include <algorithm>

#include "core/dados/sincronia/integridade.h"
#include "core/dados/sincronia/md5registro.h"
#include "core/dados/sincronia/metadados.h"
#include "core/dados/sincronia/tabelacomum.h"

namespace {

const QString kNF = QStringLiteral("NF");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kIdnf = QStringLiteral("IDNF");
const QStringList kFilhos = {QStringLiteral("NF_PRODUTOS"), QStringLiteral("NF_SERVICOS"), QStringLiteral("NF_OPERACOES"),
                             QStringLiteral("NF_FATURA"), QStringLiteral("NF_DEVOLUCOES")};
const QStringList kIdentidadeNF = {QStringLiteral("DOCUMENTO"), QStringLiteral("MODELO"), QStringLiteral("SERIE")};
constexpr int kPagina = 5000;     // rows read at a time
constexpr int kDocumentos = 200;  // documents whose rows are read together

// One child table of the documents, ready to copy.
struct Filho {
  TabelaComum tabela;
  bool existeNaEmpresa = false;
  QStringList colunas;  // inserted: the common columns but the line's own key, then IDNF
  QString insercao;
};

class CopiaDeDocumentos {
 public:
  CopiaDeDocumentos(Database& trabalho, Database& empresa) : trabalho_(trabalho), empresa_(empresa) {}

  int executa() {
    const QList<qint64> faltam = faltantes();
    if (faltam.isEmpty()) return 0;
    prepara();
    int copiados = 0;
    for (int i = 0; i < faltam.size(); i += kDocumentos) copiados += copiaLote(faltam.mid(i, kDocumentos));
    return copiados;
  }

 private:
  // Codes, in the company database, of the documents the working database
  // lacks; a document listed twice there is copied once.
  QList<qint64> faltantes() {
    const QStringList colunas = QStringList{kCodigo} + kIdentidadeNF;
    QSet<QString> presentes;
    PercorrePorChave(trabalho_, kNF, colunas, kCodigo, kPagina, [&](const QList<Row>& pagina) {
      for (const Row& l : pagina) presentes.insert(Identidade(l, kIdentidadeNF));
    });
    QList<qint64> faltam;
    PercorrePorChave(empresa_, kNF, colunas, kCodigo, kPagina, [&](const QList<Row>& pagina) {
      for (const Row& l : pagina) {
        const QString id = Identidade(l, kIdentidadeNF);
        if (presentes.contains(id)) continue;
        presentes.insert(id);
        faltam << l.toLongLong(kCodigo);
      }
    });
    return faltam;
  }

  void prepara() {
    nf_ = TabelaComum::Le(trabalho_, empresa_, kNF);
    colunasNF_ = nf_.comuns;
    colunasNF_.removeAll(kCodigo);
    insercaoNF_ = nf_.Insercao(colunasNF_, {kCodigo});
    for (const QString& nome : kFilhos) {
      Filho f;
      f.tabela = TabelaComum::Le(trabalho_, empresa_, nome, &f.existeNaEmpresa);
      if (f.tabela.chave.isEmpty() || f.tabela.chave == kIdnf)
        throw DbError(QStringLiteral("A tabela %1 não tem uma chave própria para as linhas copiadas.").arg(nome), QString());
      for (const QString& c : f.tabela.comuns)
        if (c != f.tabela.chave && c != kIdnf) f.colunas << c;
      f.colunas << kIdnf;
      f.insercao = f.tabela.Insercao(f.colunas, {f.tabela.chave});
      filhos_ << f;
    }
  }

  // Reads a run of documents and their lines from the company database and
  // copies them one by one.
  int copiaLote(const QList<qint64>& codigos) {
    const QSet<qint64> lote(codigos.begin(), codigos.end());
    const Params faixa = {{QStringLiteral("A"), codigos.first()}, {QStringLiteral("B"), codigos.last()}};
    QHash<QString, QHash<qint64, QList<Row>>> linhas;
    for (const Filho& f : filhos_) {
      if (!f.existeNaEmpresa || f.tabela.comuns.isEmpty() || !f.tabela.comuns.contains(kIdnf)) continue;
      QString ordem = Identificador(kIdnf);
      if (f.tabela.comuns.contains(f.tabela.chave)) ordem += QLatin1Char(',') + Identificador(f.tabela.chave);
      const QList<Row> lidas = empresa_.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN :A AND :B ORDER BY %4")
                                                   .arg(ListaIdentificadores(f.tabela.comuns), Identificador(f.tabela.nome),
                                                        Identificador(kIdnf), ordem),
                                               faixa);
      auto& porDocumento = linhas[f.tabela.nome];
      for (const Row& l : lidas)
        if (lote.contains(l.toLongLong(kIdnf))) porDocumento[l.toLongLong(kIdnf)] << l;
    }
    const QList<Row> cabecalhos = empresa_.select(
        QStringLiteral("SELECT %1 FROM NF WHERE CODIGO BETWEEN :A AND :B ORDER BY CODIGO").arg(ListaIdentificadores(nf_.comuns)),
        faixa);
    int copiados = 0;
    for (const Row& cabecalho : cabecalhos) {
      const qint64 antigo = cabecalho.toLongLong(kCodigo);
      if (!lote.contains(antigo)) continue;
      QHash<QString, QList<Row>> doDocumento;
      for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) doDocumento.insert(it.key(), it.value().value(antigo));
      if (copiaDocumento(cabecalho, doDocumento)) ++copiados;
    }
    return copiados;
  }

  // One document in one transaction. False when another run copied it since
  // the list was read.
  bool copiaDocumento(const Row& cabecalho, const QHash<QString, QList<Row>>& linhas) {
    bool copiado = false;
    QSet<qint64> produtos;
    ComTransacao(trabalho_, [&] {
      copiado = false;
      produtos.clear();
      Params identidade;
      for (const QString& c : kIdentidadeNF) identidade.insert(c, cabecalho.value(c));
      if (trabalho_.selectOne(QStringLiteral("SELECT FIRST 1 CODIGO FROM NF WHERE DOCUMENTO IS NOT DISTINCT FROM :DOCUMENTO "
                                             "AND MODELO IS NOT DISTINCT FROM :MODELO AND SERIE IS NOT DISTINCT FROM :SERIE"),
                              identidade))
        return;
      const qint64 novo = trabalho_.insertReturning(insercaoNF_, TabelaComum::Valores(cabecalho, colunasNF_)).toLongLong();
      GravaIntegridade(trabalho_, kNF, novo);
      for (const Filho& f : filhos_) CopiaFilhosDocumento(f, linhas.value(f.tabela.nome), novo, produtos);
      QList<qint64> ordem(produtos.begin(), produtos.end());
      std::sort(ordem.begin(), ordem.end());
      for (qint64 p : ordem)
        if (!produtosComMD5_.contains(p)) GravaMD5Tabela(trabalho_, QStringLiteral("PRODUTOS"), kCodigo, p);
      copiado = true;
    });
    produtosComMD5_.unite(produtos);
    return copiado;
  }

  // Inserts a document's lines of one child table under its new code, each
  // with a key of its own; then stores each line's digest, read back as the
  // database keeps it. Product and payment lines are recorded in
  // INTEGRIDADE, and the products they name collected.
  void CopiaFilhosDocumento(const Filho& f, const QList<Row>& linhas, qint64 novo, QSet<qint64>& produtos) {
    if (linhas.isEmpty()) return;
    const QHash<QString, QVariant> fixos = {{kIdnf, novo}};
    for (const Row& origem : linhas) trabalho_.insertReturning(f.insercao, TabelaComum::Valores(origem, f.colunas, fixos));
    const QString tabela = Identificador(f.tabela.nome), chave = Identificador(f.tabela.chave);
    const bool produto = f.tabela.nome == QLatin1String("NF_PRODUTOS");
    const bool operacao = f.tabela.nome == QLatin1String("NF_OPERACOES");
    // No order asked: walking the key's index in order would read past every
    // line of the table to find these.
    const QList<Row> gravadas =
        trabalho_.select(QStringLiteral("SELECT * FROM %1 WHERE IDNF = :NF").arg(tabela), {{QStringLiteral("NF"), novo}});
    for (const Row& linha : gravadas) {
      const QVariant k = linha.value(f.tabela.chave);
      if (f.tabela.md5) {
        const QString md5 = MD5Registro(linha);
        if (linha.str(QStringLiteral("MD5")) != md5)
          trabalho_.execute(QStringLiteral("UPDATE %1 SET MD5 = :MD5 WHERE %2 = :CHAVE").arg(tabela, chave),
                            {{QStringLiteral("MD5"), md5}, {QStringLiteral("CHAVE"), k}});
      }
      if (produto) {
        GravaIntegridade(trabalho_, QStringLiteral("NFP"), k.toLongLong());
        if (linha.has(QStringLiteral("CODIGOPRODUTO")) && !linha.isNull(QStringLiteral("CODIGOPRODUTO")))
          produtos.insert(linha.toLongLong(QStringLiteral("CODIGOPRODUTO")));
      } else if (operacao) {
        GravaIntegridade(trabalho_, QStringLiteral("NFO"), k.toLongLong());
      }
    }
  }

  Database& trabalho_;
  Database& empresa_;
  TabelaComum nf_;
  QStringList colunasNF_;
  QString insercaoNF_;
  QList<Filho> filhos_;
  QSet<qint64> produtosComMD5_;  // digests already stored in this run
};

}  // namespace

int CopiaDocumentos(Database& trabalho, Database& empresa) { return CopiaDeDocumentos(trabalho, empresa).executa(); }

int CopiaDocumentosEmitidos(Database& trabalho, Database& empresa) {
  const QString nome = QStringLiteral("ECF_DOCUMENTOSEMITIDOS");
  const QStringList identidade = {QStringLiteral("COO"), QStringLiteral("MD5")};
  bool naEmpresa = false;
  const TabelaComum t = TabelaComum::Le(trabalho, empresa, nome, &naEmpresa);
  if (!naEmpresa) return 0;
  if (t.chave.isEmpty() || !t.comuns.contains(t.chave))
    throw DbError(QStringLiteral("A tabela %1 não tem a mesma chave nos dois bancos de dados.").arg(nome), QString());
  QSet<QString> presentes;
  PercorrePorChave(trabalho, nome, QStringList{t.chave} + identidade, t.chave, kPagina, [&](const QList<Row>& pagina) {
    for (const Row& l : pagina) presentes.insert(Identidade(l, identidade));
  });
  QStringList colunas = t.comuns;
  colunas.removeAll(t.chave);
  const QString insercao = t.Insercao(colunas, {t.chave});
  int copiados = 0;
  PercorrePorChave(empresa, nome, t.comuns, t.chave, kPagina, [&](const QList<Row>& pagina) {
    for (const Row& l : pagina) {
      const QString id = Identidade(l, identidade);
      if (presentes.contains(id)) continue;
      ComTransacao(trabalho, [&] {
        const qint64 novo = trabalho.insertReturning(insercao, TabelaComum::Valores(l, colunas)).toLongLong();
        GravaIntegridade(trabalho, QStringLiteral("EDE"), novo);
      });
      presentes.insert(id);
      ++copiados;
    }
  });
  return copiados;
}
