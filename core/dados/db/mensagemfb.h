#pragma once
// Firebird's messages: the input message made from the bound values and the
// rows read from an output message. Used by the client layer only.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <utility>
#include <vector>

#include "core/dados/db/clientefb.h"

namespace fb {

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

// The input message: each parameter sent in the type its value has, so that
// the server converts it exactly (texts as ISO8859_1, amounts as scaled
// integers), and a null as NULL. Blobs are written in the transaction.
class Entrada {
 public:
  Entrada(Firebird::IAttachment* att, Firebird::ITransaction* t, Firebird::ThrowStatusWrapper* st)
      : att_(att), t_(t), st_(st) {}
  ~Entrada();
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;

  // Fills the message with one value a parameter of the statement; with
  // cortaTextos a text longer than its parameter is described (the width of
  // the column it is compared with) is cut to that width. Throws Falha,
  // TextoForaLatin1 or Firebird's exception.
  void monta(Firebird::IStatement* s, const QList<QVariant>& params, bool cortaTextos = false);
  Firebird::IMessageMetadata* meta() const { return meta_; }
  unsigned char* buffer() { return buf_.empty() ? nullptr : buf_.data(); }

 private:
  QByteArray tipa(Firebird::IMetadataBuilder* b, Firebird::IMessageMetadata* desc, unsigned i, const QVariant& v);
  void preenche(unsigned i, const QVariant& v, const QByteArray& d);

  Firebird::IAttachment* att_;
  Firebird::ITransaction* t_;
  Firebird::ThrowStatusWrapper* st_;
  Firebird::IMessageMetadata* meta_ = nullptr;
  std::vector<unsigned char> buf_;
  bool cortaTextos_ = false;
};

// The output message as it comes, and each row read from it: exact decimals
// as text, CHAR without its padding, text in the character set described.
class Saida {
 public:
  // Names the columns (and which are decimals) into r.
  Saida(Firebird::IAttachment* att, Firebird::ITransaction* t, Firebird::ThrowStatusWrapper* st,
        Firebird::IMessageMetadata* meta, Resultado& r);
  unsigned char* buffer() { return buf_.data(); }
  // The values of the row the buffer holds now.
  QList<QVariant> linha();

 private:
  struct Coluna {
    unsigned tipo, charset, desloc, deslocNulo, tamanho;
    int escala, subtipo;
  };
  QVariant valor(const Coluna& c);

  Firebird::IAttachment* att_;
  Firebird::ITransaction* t_;
  Firebird::ThrowStatusWrapper* st_;
  std::vector<Coluna> colunas_;
  std::vector<unsigned char> buf_;
};

}  // namespace fb
