/*
 * Sends the rows of one registry table from the working database to the company database, a page
 * of keys at a time. EnvioTabela builds its four statements once in the constructor from the
 * columns both databases share. executa walks the working table in key order through
 * PercorrePorChave. Each page is compared by digest with the company rows of the same key range
 * and with the comparisons kept in INTEGRIDADE_ENVIO. The chosen rows are written in one company
 * transaction, and only then are the page's comparisons written in one working transaction.
 */
#include "core/dados/sincronia/envio.h"

#include <QHash>
#include <algorithm>

#include "core/dados/sincronia/md5registro.h"
#include "core/dados/sincronia/metadados.h"
#include "core/dados/sincronia/tabelacomum.h"

namespace {

// Rows per page, which also bounds the rows written in one company transaction.
constexpr int kPagina = 500;

// The digests of a row on each side when they were last compared.
struct Comparacao {
  QString aqui, empresa;
  // The defaulted equality lets trataPagina skip re-recording a comparison that did not change.
  bool operator==(const Comparacao&) const = default;
};

class EnvioTabela {
 public:
  // Le takes the company as destination and the working database as source. So it throws when the
  // company lacks the table, `aqui` reports whether the working database has it, and comuns
  // follows the company's column order.
  EnvioTabela(Database& trabalho, Database& empresa, const QString& tabela, const QString& chave)
      : trabalho_(trabalho), empresa_(empresa), chave_(chave), registro_(TemRegistroDeEnvio(trabalho)) {
    bool aqui = false;
    t_ = TabelaComum::Le(empresa, trabalho, tabela, &aqui);
    if (!aqui)
      throw DbError(QStringLiteral("A tabela %1 não existe no banco de dados de trabalho.").arg(tabela), QString());
    if (!t_.comuns.contains(chave))
      throw DbError(QStringLiteral("A tabela %1 não tem a coluna %2 nos dois bancos de dados.").arg(tabela, chave), QString());
    const QString colunas = ListaIdentificadores(t_.comuns);
    const QString tab = Identificador(tabela), k = Identificador(chave);
    // Reads every company row between the page's first and last key; rows in that range that are
    // missing from the page are read but never looked up.
    leFaixa_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN :A AND :B").arg(colunas, tab, k);
    le_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CHAVE").arg(colunas, tab, k);
    // The locked read holds the company row unchanged between the check in envia and its write,
    // until the transaction ends.
    trava_ = le_ + QStringLiteral(" WITH LOCK");
    QStringList marcas;
    for (int i = 0; i < t_.comuns.size(); ++i) marcas << QStringLiteral(":P%1").arg(i);
    // UPDATE OR INSERT with MATCHING on the key writes the row whether or not the company has it;
    // the :P0.. markers follow comuns, as TabelaComum::Valores binds them.
    grava_ = QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
                 .arg(tab, colunas, marcas.join(QLatin1Char(',')), k);
  }

  // Pages are handled one by one, so when a later page throws, the writes and comparisons of
  // earlier pages stay committed.
  int executa() {
    int enviadas = 0;
    PercorrePorChave(trabalho_, t_.nome, t_.comuns, chave_, kPagina,
                     [&](const QList<Row>& pagina) { enviadas += trataPagina(pagina); });
    return enviadas;
  }

 private:
  QString digesto(const Row& l) const { return MD5Registro(l, t_.comuns); }

  int trataPagina(const QList<Row>& pagina) {
    // The page is in key order, so its first and last keys bound it; PercorrePorChave never hands
    // on an empty page.
    const Params faixa = {{QStringLiteral("A"), pagina.first().value(chave_)}, {QStringLiteral("B"), pagina.last().value(chave_)}};
    QHash<qint64, QString> naEmpresa;
    // A key the company lacks reads back from this hash as an empty digest, which is how a missing
    // company row is told apart below.
    for (const Row& l : empresa_.select(leFaixa_, faixa)) naEmpresa.insert(l.toLongLong(chave_), digesto(l));
    const QHash<qint64, Comparacao> anteriores = comparacoes(faixa);

    QList<const Row*> aEnviar;
    QHash<qint64, Comparacao> novas;
    for (const Row& l : pagina) {
      const qint64 k = l.toLongLong(chave_);
      const Comparacao agora{digesto(l), naEmpresa.value(k)};
      const auto anterior = anteriores.constFind(k);
      const bool conhecida = anterior != anteriores.cend();
      // Never compared (or no register of comparisons): the station's row
      // goes when the company lacks it or has it otherwise. Compared before:
      // a row the company removed stays removed, and one goes only when it
      // changed here and not there since.
      bool envia = false;
      // Example: kept {aqui A, empresa B}. Now {C, B}: changed only here, so it goes. Now {C, D}:
      // both changed, so it stays and {C, D} is recorded; the next run sees the same pair and
      // sends nothing.
      if (!registro_ || !conhecida)
        envia = agora.empresa != agora.aqui;
      else if (!agora.empresa.isEmpty() && agora.empresa != agora.aqui)
        envia = anterior->aqui != agora.aqui && anterior->empresa == agora.empresa;
      // Rows that go get their comparison from envia; any other row is recorded only when it is
      // new or its pair changed, so unchanged rows cause no write.
      if (envia)
        aEnviar << &l;
      else if (registro_ && (!conhecida || *anterior != agora))
        novas.insert(k, agora);
    }
    // envia must run before registra, because it adds the comparisons of the rows it handled into
    // novas.
    const int enviadas = envia(aEnviar, naEmpresa, novas);
    registra(novas);
    return enviadas;
  }

  // The comparisons kept for the rows of a key range; none without the register.
  QHash<qint64, Comparacao> comparacoes(Params faixa) {
    QHash<qint64, Comparacao> r;
    if (!registro_) return r;
    // faixa is taken by value, so adding TABELA leaves the caller's parameters as they were.
    faixa.insert(QStringLiteral("TABELA"), t_.nome);
    for (const Row& l : trabalho_.select(QStringLiteral("SELECT CODID, MD5, MD5_EMPRESA FROM INTEGRIDADE_ENVIO "
                                                        "WHERE TABELA = :TABELA AND CODID BETWEEN :A AND :B"),
                                         faixa))
      r.insert(l.toLongLong(QStringLiteral("CODID")), {l.str(QStringLiteral("MD5")), l.str(QStringLiteral("MD5_EMPRESA"))});
    return r;
  }

  // Writes the rows in one transaction of the company database, each locked
  // first and written only if no one changed it since it was read.
  int envia(const QList<const Row*>& linhas, const QHash<qint64, QString>& naEmpresa, QHash<qint64, Comparacao>& novas) {
    // An empty list opens no company transaction.
    if (linhas.isEmpty()) return 0;
    QHash<qint64, Comparacao> resultado;
    int enviadas = 0;
    ComTransacao(empresa_, [&] {
      resultado.clear();
      enviadas = 0;
      for (const Row* l : linhas) {
        const qint64 k = l->toLongLong(chave_);
        const auto atual = empresa_.selectOne(trava_, {{QStringLiteral("CHAVE"), l->value(chave_)}});
        const QString agoraEmpresa = atual ? digesto(*atual) : QString();
        // The company row changed, appeared or vanished since the page was read, so it is not
        // written; its current company digest is recorded, and the next run judges it by the
        // known-pair rule.
        if (agoraEmpresa != naEmpresa.value(k)) {
          resultado.insert(k, {digesto(*l), agoraEmpresa});
          continue;
        }
        // What the company's triggers made of the row is what is compared next time.
        empresa_.execute(grava_, TabelaComum::Valores(*l, t_.comuns));
        const auto gravada = empresa_.selectOne(le_, {{QStringLiteral("CHAVE"), l->value(chave_)}});
        resultado.insert(k, {digesto(*l), gravada ? digesto(*gravada) : QString()});
        ++enviadas;
      }
    });
    // The results reach novas only after the transaction returns; when it throws, registra is
    // never reached for this page.
    novas.insert(resultado);
    return enviadas;
  }

  void registra(const QHash<qint64, Comparacao>& novas) {
    if (!registro_ || novas.isEmpty()) return;
    QList<qint64> chaves = novas.keys();
    // The comparisons are written in key order, all in one working transaction.
    std::sort(chaves.begin(), chaves.end());
    ComTransacao(trabalho_, [&] {
      for (qint64 k : chaves)
        trabalho_.execute(QStringLiteral("UPDATE OR INSERT INTO INTEGRIDADE_ENVIO (TABELA, CODID, MD5, MD5_EMPRESA) "
                                         "VALUES (:TABELA, :CODID, :MD5, :MD5_EMPRESA) MATCHING (TABELA, CODID)"),
                          {{QStringLiteral("TABELA"), t_.nome},
                           {QStringLiteral("CODID"), k},
                           {QStringLiteral("MD5"), novas.value(k).aqui},
                           {QStringLiteral("MD5_EMPRESA"), novas.value(k).empresa}});
    });
  }

  Database& trabalho_;
  Database& empresa_;
  QString chave_;
  bool registro_;  // the working database keeps INTEGRIDADE_ENVIO
  TabelaComum t_;
  // Built once in the constructor and reused for every page.
  QString leFaixa_, le_, trava_, grava_;
};

}  // namespace

// A missing table yields an empty column list, so the list's emptiness tells whether the table
// exists.
bool TemRegistroDeEnvio(Database& trabalho) { return !ColunasTabela(trabalho, QStringLiteral("INTEGRIDADE_ENVIO")).isEmpty(); }

int EnviaTabela(Database& trabalho, Database& empresa, const QString& tabela, const QString& chave) {
  // The constructor throws before any page is read when either check fails.
  return EnvioTabela(trabalho, empresa, tabela, chave).executa();
}
