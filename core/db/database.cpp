#include "core/db/database.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

DbError::DbError(const QString& mensagem, QString textoDriver, QString sql)
    : std::runtime_error(mensagem.toStdString()), textoDriver_(std::move(textoDriver)), sql_(std::move(sql)) {}

bool DbError::conflito() const {
  const QString t = textoDriver_.toLower();
  return t.contains(QLatin1String("update conflicts")) || t.contains(QLatin1String("deadlock")) ||
         t.contains(QLatin1String("lock conflict"));
}

// ---- Row

Row::Row(QSharedPointer<const QHash<QString, int>> colunas, QList<QVariant> valores,
         QSharedPointer<const QSet<QString>> decimais)
    : colunas_(std::move(colunas)), valores_(std::move(valores)), decimais_(std::move(decimais)) {}

int Row::indice(const QString& coluna) const {
  if (!colunas_) return -1;
  return colunas_->value(coluna.toUpper(), -1);
}

bool Row::has(const QString& coluna) const { return indice(coluna) >= 0; }

QVariant Row::value(const QString& coluna) const {
  const int i = indice(coluna);
  if (i < 0) throw DbError(QStringLiteral("Campo %1 não encontrado.").arg(coluna), QString());
  return valores_.at(i);
}

bool Row::isNull(const QString& coluna) const { return value(coluna).isNull(); }
QString Row::str(const QString& coluna) const { return value(coluna).toString(); }
int Row::toInt(const QString& coluna) const { return int(toLongLong(coluna)); }

qint64 Row::toLongLong(const QString& coluna) const {
  const QVariant v = value(coluna);
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) return Money::parse(v.toString()).toInt();
  if (v.typeId() == QMetaType::Double) return qint64(v.toDouble());
  return v.toLongLong();
}

Money Row::money(const QString& coluna) const { return Money::fromVariant(value(coluna)); }
QDate Row::date(const QString& coluna) const { return value(coluna).toDate(); }
QTime Row::time(const QString& coluna) const { return value(coluna).toTime(); }

QStringList Row::colunas() const {
  QStringList r(valores_.size());
  if (colunas_)
    for (auto it = colunas_->begin(); it != colunas_->end(); ++it) r[it.value()] = it.key();
  return r;
}

// ---- Database

Database::Database(QString nomeConexao) : nome_(std::move(nomeConexao)) {
  if (!QSqlDatabase::contains(nome_)) QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome_);
}

Database::~Database() {
  {
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(nome_);
}

Database& Database::main() {
  // Never destroyed: it lives until the process ends, past the application object.
  static Database* principal = new Database(QStringLiteral("FDConnection1"));
  return *principal;
}

QSqlDatabase Database::qt() const { return QSqlDatabase::database(nome_, false); }

void Database::configura(const QString& banco, const QString& usuario, const QString& senha) {
  fecha();
  banco_ = banco;
  usuario_ = usuario;
  senha_ = senha;
  QSqlDatabase db = qt();
  db.setDatabaseName(banco);
  db.setUserName(usuario);
  db.setPassword(senha);
}

void Database::fecha() {
  QSqlDatabase db = qt();
  if (db.isOpen()) db.close();
  emTransacao_ = false;
}

bool Database::aberta() const { return qt().isOpen(); }

void Database::abre() {
  QSqlDatabase db = qt();
  if (db.isOpen()) return;
  if (banco_.isEmpty())
    throw DbError(QStringLiteral("Nenhum banco de dados configurado."), QStringLiteral("empty database name"));
  if (!db.open())
    throw DbError(QStringLiteral("Não foi possível conectar ao banco de dados %1.").arg(banco_),
                  db.lastError().text());
}

QSqlQuery Database::executa(const QString& sql, const Params& p) {
  abre();
  QSqlQuery q(qt());
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  q.setForwardOnly(true);
  if (!q.prepare(sql))
    throw DbError(QStringLiteral("Erro no comando ao banco de dados."), q.lastError().text(), sql);
  for (auto it = p.begin(); it != p.end(); ++it) {
    const QString nome = it.key().startsWith(':') ? it.key() : QLatin1Char(':') + it.key();
    QVariant v = it.value();
    if (v.userType() == qMetaTypeId<Money>()) v = v.value<Money>().toSql();
    q.bindValue(nome, v);
  }
  if (!q.exec()) {
    const QString driver = q.lastError().text();
    // A broken link leaves the handle open but useless: drop it so the next
    // statement connects again.
    if (q.lastError().type() == QSqlError::ConnectionError) fecha();
    throw DbError(QStringLiteral("Erro ao executar o comando no banco de dados."), driver, sql);
  }
  return q;
}

QList<Row> Database::select(const QString& sql, const Params& p) {
  QSqlQuery q = executa(sql, p);
  const QSqlRecord rec = q.record();
  auto colunas = QSharedPointer<QHash<QString, int>>::create();
  auto decimais = QSharedPointer<QSet<QString>>::create();
  for (int i = 0; i < rec.count(); ++i) {
    if (!colunas->contains(rec.fieldName(i).toUpper())) colunas->insert(rec.fieldName(i).toUpper(), i);
    if (rec.field(i).metaType().id() == QMetaType::Double) decimais->insert(rec.fieldName(i).toUpper());
  }
  QList<Row> linhas;
  while (q.next()) {
    QList<QVariant> valores;
    valores.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
      QVariant v = q.value(i);
      if (v.typeId() == QMetaType::QString && !v.isNull()) {
        QString s = v.toString();
        int fim = s.size();
        while (fim > 0 && s.at(fim - 1) == QLatin1Char(' ')) --fim;
        s.truncate(fim);
        v = s;
      }
      valores << v;
    }
    linhas << Row(colunas, std::move(valores), decimais);
  }
  if (q.lastError().isValid())
    throw DbError(QStringLiteral("Erro ao ler o resultado do banco de dados."), q.lastError().text(), sql);
  q.finish();
  return linhas;
}

std::optional<Row> Database::selectOne(const QString& sql, const Params& p) {
  const QList<Row> r = select(sql, p);
  if (r.isEmpty()) return std::nullopt;
  return r.first();
}

QVariant Database::scalar(const QString& sql, const Params& p) {
  const auto r = selectOne(sql, p);
  if (!r || r->valores().isEmpty()) return QVariant();
  return r->valores().first();
}

int Database::execute(const QString& sql, const Params& p) {
  QSqlQuery q = executa(sql, p);
  const int n = q.numRowsAffected();
  q.finish();
  return n;
}

// Run as given, without placeholder parsing: PSQL bodies use ":VAR" for their own variables.
void Database::executeDdl(const QString& sql) {
  abre();
  QSqlQuery q(qt());
  if (!q.exec(sql)) throw DbError(QStringLiteral("Erro ao executar o comando no banco de dados."), q.lastError().text(), sql);
  q.finish();
}

QVariant Database::insertReturning(const QString& sql, const Params& p) {
  QSqlQuery q = executa(sql, p);
  if (!q.next())
    throw DbError(QStringLiteral("O banco de dados não devolveu a chave do novo registro."), q.lastError().text(), sql);
  const QVariant v = q.value(0);
  q.finish();
  return v;
}

// ---- Transaction

Transaction::Transaction(Database& db) : db_(db) {
  if (db_.emTransacao_) throw DbError(QStringLiteral("Transação já iniciada."), QStringLiteral("nested transaction"));
  db_.abre();
  QSqlDatabase q = db_.qt();
  if (!q.transaction())
    throw DbError(QStringLiteral("Não foi possível iniciar a transação."), q.lastError().text());
  db_.emTransacao_ = true;
  ativa_ = true;
}

Transaction::~Transaction() {
  if (!ativa_) return;
  db_.qt().rollback();
  db_.emTransacao_ = false;
}

void Transaction::commit() {
  if (!ativa_) return;
  QSqlDatabase q = db_.qt();
  if (!q.commit()) {
    const QString erro = q.lastError().text();
    q.rollback();
    ativa_ = false;
    db_.emTransacao_ = false;
    throw DbError(QStringLiteral("Não foi possível gravar a transação."), erro);
  }
  ativa_ = false;
  db_.emTransacao_ = false;
}

void ComTransacao(Database& db, const std::function<void()>& trabalho, int tentativas) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      Transaction t(db);
      trabalho();
      t.commit();
      return;
    } catch (const DbError& e) {
      if (!e.conflito() || tentativa >= tentativas) throw;
      QThread::msleep(20 * tentativa);
    }
  }
}

void FiltroSql::adiciona(const QString& condicao, const Params& valores) {
  texto += QStringLiteral(" AND ") + condicao;
  for (auto it = valores.begin(); it != valores.end(); ++it) params.insert(it.key(), it.value());
}
