/* What the patient prints show in the default run beside the register's own rows:
   - the chronic conditions and a pregnancy, so the listing's condition boxes select someone
     (Diabetes and Hipertensos: patient 1; Gestantes: patient 2);
   - labels already printed for patient 5 (the label print tells how many before printing);
   - the attendances of 27-flutuantes-unificacao.sql give the listing's last attendance. */

UPDATE CADSOCIAL SET DIABETICO = 'T', HIPERTENSO = 'T' WHERE NMATRICULA = 1;
UPDATE CADSOCIAL SET GESTANTE = 'T' WHERE NMATRICULA = 2;
UPDATE CADSOCIAL SET NR_ORDEM = 3 WHERE NMATRICULA = 5;
