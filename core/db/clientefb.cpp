#include "core/db/clientefb.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDateTime>
#include <QFile>
#include <cstring>
#include <utility>
#include <vector>

#include "core/money.h"

using namespace Firebird;

namespace fb {

namespace {

constexpr unsigned kNone = 0, kOctets = 1, kUnicodeFss = 3, kUtf8 = 4, kIso8859_1 = 21;
// Firebird counts dates from 17 November 1858, Julian day 2400001.
constexpr qint64 kDiaZero = 2400001;
constexpr unsigned kMaxVarchar = 32765;
constexpr unsigned kSegmentoBlob = 32768;

IMaster* mestre() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

// The provider that routes a name to the embedded engine or to a server.
IProvider* roteador() {
  static IProvider* p = mestre()->getDispatcher();
  return p;
}

Falha falhaDe(IStatus* s) {
  char texto[2048];
  mestre()->getUtilInterface()->formatStatus(texto, sizeof texto, s);
  QList<qint64> codigos;
  for (const intptr_t* v = s->getErrors(); *v != isc_arg_end; v += (*v == isc_arg_cstring ? 3 : 2))
    if (*v == isc_arg_gds) codigos << qint64(v[1]);
  return Falha(QString::fromLatin1(texto), codigos);
}

// Lets go of an interface when the scope ends (released or disposed).
template <class T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  explicit Ref(T* x) : p(x) {}
  Ref(Ref&& o) noexcept : p(std::exchange(o.p, nullptr)) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (!p) return;
    if constexpr (requires { p->release(); }) p->release();
    else p->dispose();
  }
  T* operator->() const { return p; }
};

// A prepared statement, freed on the server when the scope ends.
struct Comando {
  IStatement* s = nullptr;
  ThrowStatusWrapper* st = nullptr;
  ~Comando() {
    if (!s) return;
    try {
      s->free(st);
    } catch (const FbException&) {
      s->release();
    }
  }
};

// A typed null, as the column's type would have carried it.
QVariant nuloDoTipo(unsigned tipo, int escala, unsigned charset, int subtipo) {
  switch (tipo) {
    case SQL_SHORT:
    case SQL_LONG:
      return escala ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<int>());
    case SQL_INT64:
      return escala ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<qlonglong>());
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return QVariant(QMetaType::fromType<double>());
    case SQL_TYPE_DATE:
      return QVariant(QMetaType::fromType<QDate>());
    case SQL_TYPE_TIME:
      return QVariant(QMetaType::fromType<QTime>());
    case SQL_TIMESTAMP:
      return QVariant(QMetaType::fromType<QDateTime>());
    case SQL_BOOLEAN:
      return QVariant(QMetaType::fromType<bool>());
    case SQL_BLOB:
      return subtipo == isc_blob_text ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<QByteArray>());
    case SQL_TEXT:
    case SQL_VARYING:
      return charset == kOctets ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(QMetaType::fromType<QString>());
    default:
      return QVariant();
  }
}

QVariant texto(const char* p, qsizetype n, unsigned charset) {
  switch (charset) {
    case kOctets:
      return QByteArray(p, n);
    case kUnicodeFss:
    case kUtf8:
      return QString::fromUtf8(p, n);
    default:  // ISO8859_1, and NONE as the site's Latin-1 bytes
      return QString::fromLatin1(p, n);
  }
}

// One column of a result: where its value and null flag sit in the message.
struct Coluna {
  unsigned tipo, charset, desloc, deslocNulo, tamanho;
  int escala, subtipo;
};

}  // namespace

// ---- free functions

Falha::Falha(const QString& texto, QList<qint64> codigos)
    : std::runtime_error(texto.toStdString()), codigos_(std::move(codigos)) {}

bool CodigosDeConexaoPerdida(const QList<qint64>& codigos) {
  static const qint64 perda[] = {isc_network_error, isc_net_read_err,    isc_net_write_err, isc_lost_db_connection,
                                 isc_conn_lost,     isc_shutdown,        isc_att_shutdown,  isc_net_server_shutdown,
                                 isc_bad_db_handle};
  for (const qint64 c : codigos)
    for (const qint64 p : perda)
      if (c == p) return true;
  return false;
}

TextoForaLatin1::TextoForaLatin1(QString caracteres)
    : std::runtime_error("text outside ISO8859_1"), caracteres_(std::move(caracteres)) {}

QByteArray ParaLatin1(const QString& texto) {
  QString fora;
  for (const QChar c : texto)
    if (c.unicode() > 0xFF && !fora.contains(c)) fora += c;
  if (!fora.isEmpty()) throw TextoForaLatin1(fora);
  return texto.toLatin1();
}

QString TextoDecimal(qint64 valor, int escala) {
  if (escala >= 0) {
    QString s = QString::number(valor);
    if (valor != 0) s += QString(escala, QLatin1Char('0'));
    return s;
  }
  const bool negativo = valor < 0;
  // The magnitude as unsigned, so that the smallest BIGINT has one too.
  const quint64 m = negativo ? quint64(0) - quint64(valor) : quint64(valor);
  quint64 divisor = 1;
  for (int i = 0; i < -escala; ++i) divisor *= 10;
  QString fracao = QString::number(m % divisor).rightJustified(-escala, QLatin1Char('0'));
  while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
  QString s = QString::number(m / divisor);
  if (!fracao.isEmpty()) s += QLatin1Char('.') + fracao;
  return negativo && (m != 0) ? QLatin1Char('-') + s : s;
}

bool ValorNulo(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString().isNull();
    case QMetaType::QByteArray:
      return v.toByteArray().isNull();
    case QMetaType::QDate:
      return !v.toDate().isValid();
    case QMetaType::QTime:
      return !v.toTime().isValid();
    case QMetaType::QDateTime:
      return !v.toDateTime().isValid();
    default:
      return false;
  }
}

// ---- Anexo

Anexo::Anexo() : st_(std::make_unique<ThrowStatusWrapper>(mestre()->getStatus())) {}

Anexo::~Anexo() {
  solta();
  st_->dispose();
}

namespace {
// The parameter block of an attachment: user, password and ISO8859_1.
Ref<IXpbBuilder> blocoConexao(ThrowStatusWrapper* st, const QString& usuario, const QString& senha) {
  Ref<IXpbBuilder> dpb(mestre()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0));
  dpb->insertString(st, isc_dpb_user_name, usuario.toLatin1().constData());
  dpb->insertString(st, isc_dpb_password, senha.toLatin1().constData());
  dpb->insertString(st, isc_dpb_lc_ctype, "ISO8859_1");
  return dpb;
}
}  // namespace

void Anexo::anexa(const QString& banco, const QString& usuario, const QString& senha) {
  solta();
  try {
    Ref<IXpbBuilder> dpb = blocoConexao(st_.get(), usuario, senha);
    att_ = roteador()->attachDatabase(st_.get(), QFile::encodeName(banco).constData(), dpb->getBufferLength(st_.get()),
                                      dpb->getBuffer(st_.get()));
  } catch (const FbException& e) {
    throw falhaDe(e.getStatus());
  }
}

void Anexo::criaBanco(const QString& banco, const QString& usuario, const QString& senha, int tamanhoPagina,
                      int paginasCache) {
  Anexo a;
  ThrowStatusWrapper* st = a.st_.get();
  try {
    Ref<IXpbBuilder> dpb = blocoConexao(st, usuario, senha);
    dpb->insertInt(st, isc_dpb_page_size, tamanhoPagina);
    dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    dpb->insertString(st, isc_dpb_set_db_charset, "ISO8859_1");
    dpb->insertInt(st, isc_dpb_set_page_buffers, paginasCache);
    a.att_ = roteador()->createDatabase(st, QFile::encodeName(banco).constData(), dpb->getBufferLength(st),
                                        dpb->getBuffer(st));
  } catch (const FbException& e) {
    throw falhaDe(e.getStatus());
  }
  a.solta();
}

void Anexo::solta() {
  if (!att_) return;
  try {
    att_->detach(st_.get());
  } catch (const FbException&) {
    att_->release();
  }
  att_ = nullptr;
}

ITransaction* Anexo::inicia(Modo modo) {
  static const unsigned char escrita[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                          isc_tpb_wait, isc_tpb_lock_timeout, 4, kEsperaTravaSegundos, 0, 0, 0};
  static const unsigned char leitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                          isc_tpb_nowait};
  if (!att_) throw Falha(QStringLiteral("not attached"), {isc_bad_db_handle});
  try {
    return modo == Modo::Escrita ? att_->startTransaction(st_.get(), sizeof escrita, escrita)
                                 : att_->startTransaction(st_.get(), sizeof leitura, leitura);
  } catch (const FbException& e) {
    throw falhaDe(e.getStatus());
  }
}

void Anexo::confirma(ITransaction*& t) {
  if (!t) return;
  try {
    t->commit(st_.get());
    t = nullptr;
  } catch (const FbException& e) {
    const Falha f = falhaDe(e.getStatus());
    desfaz(t);
    throw f;
  }
}

void Anexo::desfaz(ITransaction*& t) {
  if (!t) return;
  try {
    t->rollback(st_.get());
  } catch (const FbException&) {
    t->release();
  }
  t = nullptr;
}

void Anexo::executaDireto(ITransaction* t, const QByteArray& sql) {
  try {
    att_->execute(st_.get(), t, 0, sql.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
  } catch (const FbException& e) {
    throw falhaDe(e.getStatus());
  }
}

// ---- statements

namespace {

void escreveBlob(IAttachment* att, ITransaction* t, ThrowStatusWrapper* st, const QByteArray& dados, ISC_QUAD* id) {
  IBlob* blob = att->createBlob(st, t, id, 0, nullptr);
  try {
    for (qsizetype i = 0; i < dados.size(); i += kSegmentoBlob) {
      const unsigned n = unsigned(std::min<qsizetype>(kSegmentoBlob, dados.size() - i));
      blob->putSegment(st, n, dados.constData() + i);
    }
    blob->close(st);
  } catch (const FbException&) {
    blob->release();
    throw;
  }
}

QByteArray leBlob(IAttachment* att, ITransaction* t, ThrowStatusWrapper* st, ISC_QUAD id) {
  QByteArray dados;
  IBlob* blob = att->openBlob(st, t, &id, 0, nullptr);
  try {
    char segmento[kSegmentoBlob];
    for (;;) {
      unsigned lidos = 0;
      const int r = blob->getSegment(st, sizeof segmento, segmento, &lidos);
      if (r == IStatus::RESULT_NO_DATA) break;
      dados.append(segmento, lidos);
    }
    blob->close(st);
  } catch (const FbException&) {
    blob->release();
    throw;
  }
  return dados;
}

// The input message: each parameter sent in the type its value has, so that
// the server converts it exactly (texts as ISO8859_1, amounts as scaled
// integers), and a null as NULL.
class Entrada {
 public:
  Entrada(IAttachment* att, ITransaction* t, ThrowStatusWrapper* st) : att_(att), t_(t), st_(st) {}
  ~Entrada() {
    if (meta_) meta_->release();
  }
  IMessageMetadata* meta() const { return meta_; }
  unsigned char* buffer() { return buf_.empty() ? nullptr : buf_.data(); }

  void monta(IStatement* s, const QList<QVariant>& params) {
    Ref<IMessageMetadata> desc(s->getInputMetadata(st_));
    const unsigned n = desc->getCount(st_);
    if (n != unsigned(params.size()))
      throw Falha(QStringLiteral("the statement has %1 parameters, %2 were bound").arg(n).arg(params.size()), {});
    if (n == 0) return;
    Ref<IMetadataBuilder> b(desc->getBuilder(st_));
    std::vector<QByteArray> dados(n);
    for (unsigned i = 0; i < n; ++i) dados[i] = tipa(b.p, desc.p, i, params[i]);
    meta_ = b->getMetadata(st_);
    buf_.assign(meta_->getMessageLength(st_), 0);
    for (unsigned i = 0; i < n; ++i) preenche(i, params[i], dados[i]);
  }

 private:
  // Sets the wire type of parameter i; returns the bytes of a text or blob.
  QByteArray tipa(IMetadataBuilder* b, IMessageMetadata* desc, unsigned i, const QVariant& v) {
    const unsigned descrito = desc->getType(st_, i);
    auto define = [&](unsigned tipo, unsigned tamanho, int escala = 0, unsigned charset = kNone) {
      b->setType(st_, i, tipo | 1);
      b->setSubType(st_, i, 0);
      b->setLength(st_, i, tamanho);
      b->setScale(st_, i, escala);
      b->setCharSet(st_, i, charset);
    };
    if (ValorNulo(v)) {
      b->setType(st_, i, descrito | 1);
      return {};
    }
    if (descrito == SQL_BLOB) {
      b->setType(st_, i, SQL_BLOB | 1);
      return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : ParaLatin1(v.toString());
    }
    switch (v.typeId()) {
      case QMetaType::Bool:
        if (descrito == SQL_BOOLEAN) define(SQL_BOOLEAN, 1);
        else define(SQL_INT64, 8);
        return {};
      case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
      case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        define(SQL_INT64, 8);
        return {};
      case QMetaType::Double: case QMetaType::Float:
        define(SQL_DOUBLE, 8);
        return {};
      case QMetaType::QDate:
        define(SQL_TYPE_DATE, 4);
        return {};
      case QMetaType::QTime:
        define(SQL_TYPE_TIME, 4);
        return {};
      case QMetaType::QDateTime:
        define(SQL_TIMESTAMP, 8);
        return {};
      default:
        break;
    }
    if (v.userType() == qMetaTypeId<Money>()) {
      define(SQL_INT64, 8, -4);
      return {};
    }
    const bool bytes = v.typeId() == QMetaType::QByteArray;
    QByteArray d = bytes ? v.toByteArray() : ParaLatin1(v.toString());
    if (unsigned(d.size()) > kMaxVarchar)
      throw Falha(QStringLiteral("text parameter of %1 bytes is longer than %2").arg(d.size()).arg(kMaxVarchar), {});
    define(SQL_VARYING, std::max(1u, unsigned(d.size())), 0, bytes ? kOctets : kIso8859_1);
    return d;
  }

  void preenche(unsigned i, const QVariant& v, const QByteArray& d) {
    unsigned char* p = buf_.data() + meta_->getOffset(st_, i);
    short* nulo = reinterpret_cast<short*>(buf_.data() + meta_->getNullOffset(st_, i));
    *nulo = ValorNulo(v) ? -1 : 0;
    if (*nulo) return;
    switch (meta_->getType(st_, i) & ~1u) {
      case SQL_BLOB: {
        ISC_QUAD id;
        escreveBlob(att_, t_, st_, d, &id);
        std::memcpy(p, &id, sizeof id);
        break;
      }
      case SQL_VARYING: {
        const unsigned short n = static_cast<unsigned short>(d.size());
        std::memcpy(p, &n, sizeof n);
        std::memcpy(p + sizeof n, d.constData(), n);
        break;
      }
      case SQL_BOOLEAN:
        *p = v.toBool() ? 1 : 0;
        break;
      case SQL_INT64: {
        const qint64 x = v.userType() == qMetaTypeId<Money>() ? v.value<Money>().units()
                         : v.typeId() == QMetaType::Bool   ? (v.toBool() ? 1 : 0)
                                                            : v.toLongLong();
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_DOUBLE: {
        const double x = v.toDouble();
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TYPE_DATE: {
        const ISC_DATE x = ISC_DATE(v.toDate().toJulianDay() - kDiaZero);
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TYPE_TIME: {
        const ISC_TIME x = ISC_TIME(v.toTime().msecsSinceStartOfDay()) * 10;
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        const ISC_TIMESTAMP x = {ISC_DATE(dt.date().toJulianDay() - kDiaZero),
                                 ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10};
        std::memcpy(p, &x, sizeof x);
        break;
      }
    }
  }

  IAttachment* att_;
  ITransaction* t_;
  ThrowStatusWrapper* st_;
  IMessageMetadata* meta_ = nullptr;
  std::vector<unsigned char> buf_;
};

// The output message as it comes, and each row read from it.
class Saida {
 public:
  Saida(IAttachment* att, ITransaction* t, ThrowStatusWrapper* st, IMessageMetadata* meta, Resultado& r)
      : att_(att), t_(t), st_(st), meta_(meta) {
    const unsigned n = meta->getCount(st);
    colunas_.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
      const Coluna c{meta->getType(st, i) & ~1u, meta->getCharSet(st, i),  meta->getOffset(st, i),
                     meta->getNullOffset(st, i), meta->getLength(st, i),    meta->getScale(st, i),
                     meta->getSubType(st, i)};
      colunas_.push_back(c);
      const char* alias = meta->getAlias(st, i);
      r.colunas << QString::fromLatin1(alias && *alias ? alias : meta->getField(st, i));
      r.decimais << ((c.tipo == SQL_SHORT || c.tipo == SQL_LONG || c.tipo == SQL_INT64) && c.escala < 0);
    }
    buf_.assign(meta->getMessageLength(st), 0);
  }
  unsigned char* buffer() { return buf_.data(); }

  QList<QVariant> linha() {
    QList<QVariant> valores;
    valores.reserve(qsizetype(colunas_.size()));
    for (const Coluna& c : colunas_) valores << valor(c);
    return valores;
  }

 private:
  template <class T>
  T le(const unsigned char* p) const {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
  }
  QVariant inteiro(qint64 x, int escala) const { return escala < 0 ? QVariant(TextoDecimal(x, escala)) : QVariant(x); }

  QVariant valor(const Coluna& c) {
    const unsigned char* p = buf_.data() + c.desloc;
    if (le<short>(buf_.data() + c.deslocNulo)) return nuloDoTipo(c.tipo, c.escala, c.charset, c.subtipo);
    switch (c.tipo) {
      case SQL_TEXT: {
        if (c.charset == kOctets) return QByteArray(reinterpret_cast<const char*>(p), c.tamanho);
        qsizetype n = c.tamanho;  // only CHAR padding is trimmed
        while (n > 0 && p[n - 1] == ' ') --n;
        return texto(reinterpret_cast<const char*>(p), n, c.charset);
      }
      case SQL_VARYING:
        return texto(reinterpret_cast<const char*>(p) + 2, le<unsigned short>(p), c.charset);
      case SQL_SHORT: {
        const short x = le<short>(p);
        return c.escala < 0 ? inteiro(x, c.escala) : QVariant(int(x));
      }
      case SQL_LONG: {
        const ISC_LONG x = le<ISC_LONG>(p);
        return c.escala < 0 ? inteiro(x, c.escala) : QVariant(int(x));
      }
      case SQL_INT64:
        return inteiro(le<ISC_INT64>(p), c.escala);
      case SQL_FLOAT:
        return double(le<float>(p));
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        return le<double>(p);
      case SQL_TYPE_DATE:
        return QDate::fromJulianDay(le<ISC_DATE>(p) + kDiaZero);
      case SQL_TYPE_TIME:
        return QTime::fromMSecsSinceStartOfDay(int(le<ISC_TIME>(p) / 10));
      case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = le<ISC_TIMESTAMP>(p);
        return QDateTime(QDate::fromJulianDay(ts.timestamp_date + kDiaZero),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
      }
      case SQL_BOOLEAN:
        return *p != 0;
      case SQL_BLOB: {
        const QByteArray d = leBlob(att_, t_, st_, le<ISC_QUAD>(p));
        if (c.subtipo != isc_blob_text) return d;
        return texto(d.constData(), d.size(), c.charset);
      }
      case SQL_NULL:
        return QVariant();
      default:
        throw Falha(QStringLiteral("column type %1 is not supported").arg(c.tipo), {});
    }
  }

  IAttachment* att_;
  ITransaction* t_;
  ThrowStatusWrapper* st_;
  IMessageMetadata* meta_;
  std::vector<Coluna> colunas_;
  std::vector<unsigned char> buf_;
};

}  // namespace

Resultado Anexo::executa(ITransaction* t, const QByteArray& sql, const QList<QVariant>& params, bool* executou) {
  ThrowStatusWrapper* st = st_.get();
  Resultado r;
  try {
    Comando cmd{att_->prepare(st, t, 0, sql.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA), st};
    Entrada entrada(att_, t, st);
    entrada.monta(cmd.s, params);
    Ref<IMessageMetadata> meta(cmd.s->getOutputMetadata(st));
    Saida saida(att_, t, st, meta.p, r);
    const unsigned tipo = cmd.s->getType(st);
    if (executou) *executou = true;
    if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
      IResultSet* cursor = cmd.s->openCursor(st, t, entrada.meta(), entrada.buffer(), meta.p, 0);
      try {
        while (cursor->fetchNext(st, saida.buffer()) == IStatus::RESULT_OK) r.linhas << saida.linha();
        cursor->close(st);
      } catch (...) {
        cursor->release();
        throw;
      }
    } else {
      const bool comSaida = meta->getCount(st) > 0;
      cmd.s->execute(st, t, entrada.meta(), entrada.buffer(), comSaida ? meta.p : nullptr,
                     comSaida ? saida.buffer() : nullptr);
      if (comSaida) r.linhas << saida.linha();
      r.afetadas = qint64(cmd.s->getAffectedRecords(st));
    }
  } catch (const FbException& e) {
    throw falhaDe(e.getStatus());
  }
  return r;
}

}  // namespace fb
