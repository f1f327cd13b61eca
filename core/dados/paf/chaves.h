#pragma once
#include <QString>

// The key handlers of the fiscal register: the PEM texts of the program's
// RSA pair, the private key (PKCS #1, 15 lines) and the public key (6 lines).
void PAFPAFGetKeyRSA(QString& Chave);
void EADGetChavePublica(QString& Chave);
